/*
 * Checks the save against the builder in both directions: text is built into an image, saved as
 * lines, and those lines are built again. Other cases alter bytes of a programmed EEPROM or start
 * from an erased one, and compare the list of what was left out. The helpers keep the two views
 * apart: built_from gives the builder's buffer and length, programmed the EEPROM after that many
 * bytes were written.
 */
#include "cypress/cypress_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cypress/field_reader.h"
#include "cypress/image_builder.h"

namespace {

using image_type = std::array<uint8_t, cypress_layout::image_size>;

// The image -cy builds from a field file's text, and its length.
std::pair<image_type, size_t> built_from(const std::string& text) {
  image_type image;
  cypress_image_builder builder(image);
  field_source in("cy.txt", text);
  // The reader echoes the fields it takes, which would clutter the test's output.
  testing::internal::CaptureStdout();
  EXPECT_TRUE(read_cypress_fields(in, builder));
  testing::internal::GetCapturedStdout();
  const std::optional<size_t> length = builder.finish();
  EXPECT_TRUE(length);
  return {image, length.value_or(0)};
}

std::string example() {
  std::ifstream in(std::string(CARDSTAMP_SOURCE_DIR) + "/examples/cy.txt", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// An EEPROM programmed with the image: erased past its end.
image_type programmed(const std::pair<image_type, size_t>& built) {
  image_type eeprom;
  // 0xFF past the end tag counts as erased, so the save does not report it as left-out data.
  eeprom.fill(0xFF);
  std::copy_n(built.first.begin(), built.second, eeprom.begin());
  return eeprom;
}

TEST(CypressFields, OfTheExampleBuildTheSameImageAgain) {
  const auto built = built_from(example());
  const field_lines lines = cypress_fields_of(programmed(built));
  EXPECT_EQ(lines.text(),
            "vid=0x04b4\npid=0x1002\nversion=0x0102\nmem_size=0x10000000\n"
            "mem_speed=0x00000320\ndesc=Capture board rev B\n");
  EXPECT_TRUE(lines.left_out().empty());
  // Compares the whole buffers as well as the lengths, so bytes past the end tag must agree too.
  EXPECT_EQ(built_from(lines.text()), built);
}

// A number from 0x80000000 up is read back only as a negative decimal.
TEST(CypressFields, WriteTheTopBitOfANumberAsItsNegative) {
  // vid=-1 keeps its low 16 bits and comes back as 0xffff; the version, not given, comes back as
  // zero. The empty desc must survive as a record of its own.
  const auto built = built_from(
      "vid=-1\npid=0\nmem_size=-2147483648\nmem_speed=0x7fffffff\ndut_image=aio.bin\ndesc=\n");
  const field_lines lines = cypress_fields_of(programmed(built));
  EXPECT_EQ(lines.text(),
            "vid=0xffff\npid=0x0000\nversion=0x0000\nmem_size=-2147483648\n"
            "mem_speed=0x7fffffff\ndut_image=aio.bin\ndesc=\n");
  EXPECT_EQ(built_from(lines.text()), built);
}

TEST(CypressFields, NameWhatTheBuilderWouldWriteOtherwise) {
  // The record starts at offset 17: its tag, "a" at 18, its zero at 19 and the end tag at 20,
  // which is the byte changed below.
  image_type eeprom = programmed(built_from("vid=1\npid=2\ndesc=a\n"));
  eeprom[0] = 0xC2;   // another boot mode
  eeprom[7] = 0x40;   // config
  eeprom[20] = 0x03;  // the end tag made a record of tag 3...
  eeprom[21] = 0x00;
  eeprom[22] = 0x01;  // ...followed by an end tag
  const field_lines lines = cypress_fields_of(eeprom);
  EXPECT_EQ(lines.text(),
            "vid=0x0001\npid=0x0002\nversion=0x0000\nmem_size=0x00000000\n"
            "mem_speed=0x00000000\ndesc=a\n");
  // Offset 0x14 is 20, where the end tag was. The new end tag at 22 stops the walk, so nothing
  // after it is named.
  EXPECT_EQ(lines.left_out(),
            (std::vector<std::string>{"the boot mode 0xC2", "the config byte 0x40",
                                      "a record of tag 0x03 at offset 0x14"}));
}

// The 0xFF at offset 17 reads as a tag whose text never meets a zero byte, so the rest of the
// EEPROM is one record. It is named for lacking an end tag, not for its tag.
TEST(CypressFields, OfAnErasedEepromNameItsHeaderAndItsRecord) {
  image_type eeprom;
  eeprom.fill(0xFF);
  const field_lines lines = cypress_fields_of(eeprom);
  EXPECT_EQ(lines.text(), "vid=0xffff\npid=0xffff\nversion=0xffff\nmem_size=-1\nmem_speed=-1\n");
  EXPECT_EQ(lines.left_out(),
            (std::vector<std::string>{
                "the boot mode 0xFF", "the config byte 0xFF", "the reserved byte 0xFF",
                "the record at offset 0x11, which runs to the end without an end tag"}));
}

}  // namespace
