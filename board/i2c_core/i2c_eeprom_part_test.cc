#include "board/i2c_core/i2c_eeprom_part.h"

#include <gtest/gtest.h>

namespace {

TEST(PowerOfTwo, OnlyPowersOfTwo) {
  EXPECT_FALSE(is_power_of_two(0));
  EXPECT_TRUE(is_power_of_two(1));
  EXPECT_TRUE(is_power_of_two(256));
  EXPECT_FALSE(is_power_of_two(12));
  EXPECT_FALSE(is_power_of_two(SIZE_MAX));
}

struct LocateCase {
  i2c_eeprom_part part;
  size_t device_addresses;
  size_t offset;
  uint8_t device;
  uint32_t index;
};

void PrintTo(const LocateCase& c, std::ostream* out) {
  *out << c.part.size << " bytes, " << c.part.index_width << "-bit, offset " << c.offset;
}

class EepromPartLocation : public testing::TestWithParam<LocateCase> {};

TEST_P(EepromPartLocation, HighBytesGoToTheDeviceAddress) {
  const LocateCase& c = GetParam();
  EXPECT_EQ(i2c_eeprom_device_addresses(c.part), c.device_addresses);
  const i2c_eeprom_location where = i2c_eeprom_locate(c.part, c.offset);
  EXPECT_EQ(where.device, c.device);
  EXPECT_EQ(where.index, c.index);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, EepromPartLocation,
    testing::Values(LocateCase{{0x50, 8, 8, 16}, 1, 15, 0x50, 15},       // 24C00
                    LocateCase{{0x50, 8, 8, 256}, 1, 0xFF, 0x50, 0xFF},  // 24C02
                    LocateCase{{0x54, 8, 16, 1024}, 4, 0x100, 0x55, 0},  // 24C08
                    LocateCase{{0x54, 8, 16, 1024}, 4, 0x3FF, 0x57, 0xFF},
                    LocateCase{{0x50, 8, 16, 2048}, 8, 0x7FF, 0x57, 0xFF},       // 24C16
                    LocateCase{{0x50, 16, 32, 4096}, 1, 0x3FF, 0x50, 0x3FF},     // 24C32
                    LocateCase{{0x52, 16, 256, 131072}, 2, 0x10001, 0x53, 1}));  // 24M01

}  // namespace
