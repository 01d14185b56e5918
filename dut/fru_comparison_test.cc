#include "dut/fru_comparison.h"

#include <gtest/gtest.h>

#include <vector>

#include "ipmi/fru_test_images.h"

namespace {

// 2027-01-03 07:17 UTC and the same card programmed a day later.
constexpr uint32_t programmed = 16308437;
constexpr uint32_t a_day_later = programmed + 24 * 60;

TEST(CompareFruImages, LeavesOutTheManufacturingDateAndNamesTheEepromsOwn) {
  const fru_test::bytes built = fru_test::default_image(a_day_later);
  const fru_test::bytes eeprom = fru_test::padded(fru_test::default_image(programmed), 1024, 0xFF);
  ASSERT_NE(built, fru_test::bytes(eeprom.begin(), eeprom.begin() + 172));
  const image_comparison comparison = compare_fru_images(built, eeprom);
  EXPECT_TRUE(comparison.matches());
  EXPECT_EQ(comparison.made, "2027-01-03 07:17 UTC");
}

TEST(CompareFruImages, CountsEveryOtherByte) {
  const fru_test::bytes built = fru_test::default_image(programmed);
  fru_test::bytes eeprom = fru_test::padded(built, 1024, 0xFF);
  eeprom[0] = 2;      // the format version
  eeprom[64] = 0x7F;  // the first record's type
  const image_comparison comparison = compare_fru_images(built, eeprom);
  EXPECT_EQ(comparison.differing, 2u);
  EXPECT_EQ(comparison.first, 0u);
  EXPECT_EQ(comparison.made, "");
}

// The checksum still counts: it must be the one of the EEPROM's own date.
TEST(CompareFruImages, FindsAChecksumThatDoesNotFollowFromTheDate) {
  const fru_test::bytes built = fru_test::default_image(a_day_later);
  fru_test::bytes eeprom = fru_test::padded(fru_test::default_image(programmed), 1024, 0xFF);
  eeprom[63] ^= 0x01;  // the board area's checksum, its last byte
  const image_comparison comparison = compare_fru_images(built, eeprom);
  EXPECT_EQ(comparison.differing, 1u);
  EXPECT_EQ(comparison.first, 63u);
  EXPECT_EQ(comparison.read, comparison.expected ^ 0x01);
}

TEST(CompareFruImages, AnImageWithoutABoardAreaCountsEveryByte) {
  const fru_test::bytes built = fru_test::common_header(0, 0, 0, 0, 0);
  fru_test::bytes eeprom = fru_test::padded(built, 16);
  eeprom[7] ^= 1;
  EXPECT_EQ(compare_fru_images(built, eeprom).differing, 1u);
}

}  // namespace
