#include "board/file_board/i2c_file_device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "board/backend/problem.h"
#include "board/test_support.h"

namespace {

class I2cFileDevice : public testing::Test {
 protected:
  temp_directory temp;
  std::vector<uint8_t> bytes = std::vector<uint8_t>(8, 0xEE);

  i2c_target device(uint8_t address) const {
    return {.board_directory = temp.path(), .address = address};
  }
  // The file device goes by the byte offset alone.
  static i2c_byte_range at(size_t offset, size_t length) { return {0, offset, length}; }
  bool read(uint8_t address, size_t offset, size_t length) {
    bytes.assign(length, 0xEE);
    return i2c_file_devices.read(device(address), at(offset, length), bytes);
  }
};

TEST_F(I2cFileDevice, FileNamesHaveTwoLowerCaseHexDigits) {
  EXPECT_EQ(i2c_device_file(device(0x50)), temp.file("i2c/50.bin"));
  EXPECT_EQ(i2c_device_file(device(0x0a)), temp.file("i2c/0a.bin"));
  EXPECT_EQ(i2c_device_file(device(0x7f)), temp.file("i2c/7f.bin"));
}

TEST_F(I2cFileDevice, ReadsWithinTheFile) {
  temp.write("i2c/5a.bin", counting_bytes(16));
  ASSERT_TRUE(read(0x5a, 0, 16));
  EXPECT_EQ(bytes, counting_bytes(16));
  ASSERT_TRUE(read(0x5a, 12, 4));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{12, 13, 14, 15}));
  EXPECT_FALSE(read(0x5a, 12, 5));
  EXPECT_FALSE(read(0x5a, 16, 1));
  EXPECT_FALSE(read(0x5a, SIZE_MAX, 2));
}

TEST_F(I2cFileDevice, WritesInPlaceWithinTheFile) {
  temp.write("i2c/50.bin", counting_bytes(16));
  const std::vector<uint8_t> data{0xA0, 0xA1};
  ASSERT_TRUE(i2c_file_devices.write(device(0x50), at(14, data.size()), data));
  std::vector<uint8_t> expected = counting_bytes(16);
  expected[14] = 0xA0;
  expected[15] = 0xA1;
  EXPECT_EQ(temp.read_bytes("i2c/50.bin"), expected);
  EXPECT_FALSE(i2c_file_devices.write(device(0x50), at(15, data.size()), data));
  EXPECT_FALSE(i2c_file_devices.write(device(0x50), at(16, data.size()), data));
  EXPECT_EQ(temp.read_bytes("i2c/50.bin"), expected);
}

TEST_F(I2cFileDevice, AMissingDeviceIsNotCreated) {
  temp.write("i2c/5A.bin", counting_bytes(16));  // upper case: another name
  EXPECT_FALSE(read(0x5a, 0, 1));
  EXPECT_FALSE(read(0x51, 0, 1));
  EXPECT_FALSE(i2c_file_devices.write(device(0x51), at(0, bytes.size()), bytes));
  EXPECT_EQ(temp.entries("i2c"), std::vector<std::string>{"5A.bin"});
}

// Nothing there (no file, no such registers) is the tool's to tell; a file
// that cannot be a device is told, and a FIFO is refused, not waited on.
TEST_F(I2cFileDevice, SaysWhyOnlyWhenTheFileIsAtFault) {
  temp.write("i2c/50.bin", counting_bytes(16));
  std::filesystem::create_directories(temp.file("i2c/51.bin"));
  ASSERT_EQ(mkfifo(temp.file("i2c/52.bin").c_str(), 0666), 0);
  const std::string folder = temp.file("i2c/");
  const struct {
    uint8_t address;
    size_t offset;
    std::optional<std::string> read_line;
  } cases[] = {
      {0x53, 0, std::nullopt},
      {0x50, 16, std::nullopt},
      {0x51, 0, folder + "51.bin: cannot read: Is a directory"},
      {0x52, 0, folder + "52.bin: cannot read: not a regular file"},
  };
  for (const auto& c : cases) {
    take_problem();
    EXPECT_FALSE(read(c.address, c.offset, 1)) << int{c.address};
    EXPECT_EQ(take_problem(), c.read_line) << int{c.address};
    EXPECT_FALSE(i2c_file_devices.write(device(c.address), at(c.offset, 1), bytes));
    std::optional<std::string> write_line = c.read_line;
    if (write_line) write_line->replace(write_line->find("read"), 4, "write");
    EXPECT_EQ(take_problem(), write_line) << int{c.address};
  }
}

}  // namespace
