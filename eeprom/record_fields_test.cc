/*
 * Feeds small hand-written images to the record walk and checks both the lines kept and the
 * wording of what was left out. Each case is one row of the table below.
 */
#include "eeprom/record_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Tag 1 ends the lists here, and tag 3 serves as an unknown one.
std::string_view key_of(uint8_t tag) {
  if (tag == 0) return "name";
  if (tag == 2) return "url";
  return "";
}

struct list_case {
  const char* name;
  std::string image;  // a list from offset 1, the first byte not part of it
  std::string text;
  std::vector<std::string> left_out;
};

class AddRecordList : public testing::TestWithParam<list_case> {};

TEST_P(AddRecordList, KeepsWhatAFieldFileHoldsAndNamesTheRest) {
  field_lines lines;
  const std::string& image = GetParam().image;
  // Starting at 1 makes the first byte a filler that must not show up, and checks that offsets are
  // counted from the image's start.
  add_record_list(lines, {reinterpret_cast<const uint8_t*>(image.data()), image.size()}, 1, 0x01,
                  key_of);
  EXPECT_EQ(lines.text(), GetParam().text);
  EXPECT_EQ(lines.left_out(), GetParam().left_out);
}

using namespace std::string_literals;

// The s suffix keeps the zero bytes inside the literals, and "\x02" stands apart from "a" because
// a hex escape would take the letter as another digit. In BytesAfterTheEndTag only x, y and z
// count, hence 3. NoRoomForTheEndTag has 6 bytes and its record ends at 1 + 3 + 2 = 6, just past
// the last one. In AllErased the 0xFF at offset 1 is read as a tag and the two after it as unended
// text.
INSTANTIATE_TEST_SUITE_P(
    Lists, AddRecordList,
    testing::Values(
        list_case{"Empty", "\xAA\x01\xFF\xFF"s, "", {}},
        list_case{
            "InOrder", "\xAA\x00one\0\x02two\0\x00\0\x01\0\0"s, "name=one\nurl=two\nname=\n", {}},
        list_case{"UnknownTag",
                  "\xAA\x03x\0\x00y\0\x01"s,
                  "name=y\n",
                  {"a record of tag 0x03 at offset 0x01"}},
        list_case{"LineFeed",
                  "\xAA\x02"
                  "a\nb\0\x01"s,
                  "",
                  {"the url record at offset 0x01, which holds a line feed"}},
        // An erased part holds 0xFF after the end tag, a built image 0x00.
        list_case{
            "BytesAfterTheEndTag", "\xAA\x01\xFF\x00x\xFFyz"s, "", {"3 bytes after the end tag"}},
        list_case{"Unended",
                  "\xAA\x00one\0\x00two"s,
                  "name=one\n",
                  {"the record at offset 0x06, which runs to the end without an end tag"}},
        // Its 0x00 in the last byte leaves none for the end tag.
        list_case{"NoRoomForTheEndTag",
                  "\xAA\x00one\0"s,
                  "",
                  {"the record at offset 0x01, which runs to the end without an end tag"}},
        list_case{"AllErased",
                  "\xFF\xFF\xFF\xFF"s,
                  "",
                  {"the record at offset 0x01, which runs to the end without an end tag"}}),
    [](const testing::TestParamInfo<list_case>& info) { return info.param.name; });

}  // namespace
