/*
 * Runs whole field files through read_cypress_fields and compares the result, the echoed fields
 * and the error text. Each case is a file's text with its expected output, so one test body serves
 * them all. The builder works on a real image, which lets the cases reach its true size limit.
 */
#include "cypress/field_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

struct ReaderCase {
  const char* name;
  std::string text;
  bool result;
  std::string out;  // the echoed fields
  std::string err;
  friend void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }
};

class ReadCypressFields : public testing::TestWithParam<ReaderCase> {};

TEST_P(ReadCypressFields, StopsAtTheFirstBadLineWithItsMessage) {
  std::array<uint8_t, 1024> image;
  cypress_image_builder builder(image);
  // The text is given directly, so no file is opened; the expected messages carry line numbers but
  // not this name.
  field_source in("cy.txt", GetParam().text);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(read_cypress_fields(in, builder), GetParam().result);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), GetParam().out);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), GetParam().err);
}

// The longest text that fits: 1024 bytes less 17 of header, 1 for the end tag and 2 for the
// record's tag and closing zero.
const std::string longest(1004, 'd');

INSTANTIATE_TEST_SUITE_P(
    Files, ReadCypressFields,
    testing::Values(
        ReaderCase{
            "AllKeys",
            "# board\r\nvid=0x04b4\r\npid=0x1002\r\nversion=1\r\nmem_size=2\r\n"
            "mem_speed=3\r\ndesc=x\r\ndut_image=y",
            true,
            "vid=0x04b4\npid=0x1002\nversion=1\nmem_size=2\nmem_speed=3\ndesc=x\ndut_image=y\n",
            ""},
        ReaderCase{"CapitalKeyOnTheFirstLine", "VID=0x04b4\npid=0x1002\n", false, "VID=0x04b4\n",
                   "Line 1: Unknown field:VID\n"},
        ReaderCase{"MalformedLine", "vid=1\n\n# c\npid\n", false, "vid=1\n",
                   "Line 4: Malformed line:pid\n"},
        ReaderCase{"RecordThatDoesNotFit",
                   "vid=1\n# the longest description there is room for\ndesc=" + longest +
                       "\n\ndesc=x\npid=2\n",
                   false, "vid=1\ndesc=" + longest + "\ndesc=x\n",
                   "Line 5: Cypress EEPROM full: desc needs 3 bytes, 0 left\n"},
        ReaderCase{"OversizedFirstRecord", "dut_image=" + std::string(2000, 'i') + "\n", false,
                   "dut_image=" + std::string(2000, 'i') + "\n",
                   "Line 1: Cypress EEPROM full: dut_image needs 2002 bytes, 1006 left\n"}),
    [](const testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

}  // namespace
