#include "dut/tagged_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dut/tagged_image.h"

namespace {

using image_type = std::array<uint8_t, KX_EEPROM_SIZE>;

// The image -dut builds from a field file's text, as an EEPROM programmed
// with it holds it: erased past its end.
image_type programmed_from(const std::string& text) {
  image_type image;
  field_source in("dut.txt", text);
  testing::internal::CaptureStdout();
  const size_t length = build_tagged_image(in, image);
  testing::internal::GetCapturedStdout();
  EXPECT_NE(length, 0u);
  std::fill(image.begin() + static_cast<std::ptrdiff_t>(length), image.end(), uint8_t{0xFF});
  return image;
}

std::string example() {
  std::ifstream in(std::string(CARDSTAMP_SOURCE_DIR) + "/examples/dut_tagged.txt",
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(TaggedFields, OfTheExampleBuildTheSameImageAgain) {
  const image_type eeprom = programmed_from(example());
  const field_lines lines = tagged_fields_of(eeprom);
  EXPECT_EQ(lines.text(),
            "device=ADC1\nrevision=B\nmfg_date=2026-12-21\ntest_date=2026-12-22\ngood=yes\n"
            "url=https://example.com/boards/adc1\n");
  EXPECT_TRUE(lines.left_out().empty());
  EXPECT_EQ(programmed_from(lines.text()), eeprom);
}

// Past the dump's first 256 bytes too, every entry in its order, the
// deprecated ones and a key given twice included.
TEST(TaggedFields, KeepEveryEntryOfTheWholeImage) {
  const std::string text = "revision=" + std::string(300, 'r') +
                           "\ndevice=ADC1\nfpga_bit=x\ncontrol_panel=\nrevision=C\n";
  const image_type eeprom = programmed_from(text);
  const field_lines lines = tagged_fields_of(eeprom);
  EXPECT_EQ(lines.text(), text);
  EXPECT_TRUE(lines.left_out().empty());
}

TEST(TaggedFields, NameAnImageWithoutADeviceEntry) {
  image_type eeprom;
  eeprom.fill(0xFF);
  const std::string entries(
      "\x01"
      "B\0\x0B"
      "x\0\x05",
      7);  // revision, tag 11, end tag
  std::copy(entries.begin(), entries.end(), eeprom.begin());
  const field_lines lines = tagged_fields_of(eeprom);
  EXPECT_EQ(lines.text(), "revision=B\n");
  EXPECT_EQ(lines.left_out(), (std::vector<std::string>{"a record of tag 0x0B at offset 0x03",
                                                        "the device entry that -dut requires"}));
}

}  // namespace
