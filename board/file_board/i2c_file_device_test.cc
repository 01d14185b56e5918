/*
 * Checks the file names and range limits of the file devices against real files in a temporary
 * directory. The fixture opens the board folder before each test, and its helpers turn outcomes
 * into text to compare. Counting bytes make each value equal its offset.
 */
#include "board/file_board/i2c_file_device.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "board/file_board/i2c_file_device_test.h"
#include "files/files.h"

namespace {

TEST_F(I2cFileDevice, FileNamesHaveTwoLowerCaseHexDigits) {
  EXPECT_EQ(i2c_file_devices::device_file(0x50), join_path("i2c", "50.bin"));
  EXPECT_EQ(i2c_file_devices::device_file(0x0a), join_path("i2c", "0a.bin"));
  EXPECT_EQ(i2c_file_devices::device_file(0x7f), join_path("i2c", "7f.bin"));
}

TEST_F(I2cFileDevice, ReadsWithinTheFile) {
  temp.write("i2c/5a.bin", counting_bytes(16));
  ASSERT_EQ(read(0x5a, 0, 16), "done");
  EXPECT_EQ(bytes, counting_bytes(16));
  ASSERT_EQ(read(0x5a, 12, 4), "done");
  EXPECT_EQ(bytes, (std::vector<uint8_t>{12, 13, 14, 15}));
  EXPECT_EQ(read(0x5a, 12, 5), "(silent: nothing there)");
  EXPECT_EQ(read(0x5a, 16, 1), "(silent: nothing there)");
  // Offset plus length would wrap to 1 here and seem to fit.
  EXPECT_EQ(read(0x5a, SIZE_MAX, 2), "(silent: nothing there)");
}

TEST_F(I2cFileDevice, WritesInPlaceWithinTheFile) {
  temp.write("i2c/50.bin", counting_bytes(16));
  const std::vector<uint8_t> data{0xA0, 0xA1};
  ASSERT_EQ(write(0x50, 14, data), "done");
  std::vector<uint8_t> expected = counting_bytes(16);
  expected[14] = 0xA0;
  expected[15] = 0xA1;
  EXPECT_EQ(temp.read_bytes("i2c/50.bin"), expected);
  // Byte 15 exists but 16 does not: the write is refused whole, and the comparison below shows
  // that not even its first byte landed.
  EXPECT_EQ(write(0x50, 15, data), "(silent: nothing there)");
  EXPECT_EQ(write(0x50, 16, data), "(silent: nothing there)");
  EXPECT_EQ(temp.read_bytes("i2c/50.bin"), expected);
}

}  // namespace
