/*
 * Checks the comparison's result and its printed line against one five-byte image, with EEPROM
 * contents that differ from it in chosen places.
 */
#include "eeprom/comparison.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string line_of(const image_comparison& comparison) {
  std::ostringstream out;
  print_comparison(out, comparison, "dut.txt");
  return out.str();
}

const std::vector<uint8_t> built{0x00, 0x41, 0x42, 0x00, 0x05};

TEST(CompareImages, AMatchLooksOnlyAtTheImagesBytes) {
  // The 0x17 lies past the five built bytes, so it must not count as a difference.
  const std::array<uint8_t, 8> eeprom{0x00, 0x41, 0x42, 0x00, 0x05, 0xFF, 0xFF, 0x17};
  const image_comparison comparison = compare_images(built, eeprom);
  EXPECT_TRUE(comparison.matches());
  EXPECT_EQ(line_of(comparison), "matches dut.txt");
}

TEST(CompareImages, ADifferenceNamesItsFirstByteAndCountsTheOthers) {
  // Offsets 2, 3 and 4 differ; the line shows the bytes of offset 2 only.
  const std::array<uint8_t, 8> eeprom{0x00, 0x41, 0x43, 0x01, 0xFF, 0x00, 0x00, 0x00};
  const image_comparison comparison = compare_images(built, eeprom);
  EXPECT_EQ(comparison.differing, 3u);
  EXPECT_EQ(line_of(comparison),
            "differs from dut.txt at offset 0x02: expected 0x42, read 0x43; 3 of 5 bytes differ");
}

TEST(CompareImages, LeavesOutWhatItIsTold) {
  // Offsets 2 and 4 differ: leaving out 2 leaves one difference, leaving out both makes a match.
  const std::array<uint8_t, 8> eeprom{0x00, 0x41, 0x43, 0x00, 0x06, 0x00, 0x00, 0x00};
  const std::array<size_t, 1> date{2};
  EXPECT_EQ(compare_images(built, eeprom, date).differing, 1u);
  const std::array<size_t, 2> both{2, 4};
  image_comparison comparison = compare_images(built, eeprom, both);
  // compare_images leaves made empty, so the test fills it in to see the date printed.
  comparison.made = "2027-01-03 07:17 UTC";
  EXPECT_EQ(line_of(comparison), "matches dut.txt, made 2027-01-03 07:17 UTC");
}

TEST(CompareImages, WritesOffsetsPastAByteInFull) {
  // 0x120 is 288 bytes, so the last offset, 0x11F, needs a third hex digit.
  std::vector<uint8_t> long_image(0x120, 0x00);
  std::vector<uint8_t> eeprom = long_image;
  eeprom[0x11F] = 0xAB;
  EXPECT_EQ(
      line_of(compare_images(long_image, eeprom)),
      "differs from dut.txt at offset 0x11F: expected 0x00, read 0xAB; 1 of 288 bytes differ");
}

}  // namespace
