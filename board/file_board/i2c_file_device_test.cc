#include "board/file_board/i2c_file_device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "board/test_support.h"
#include "tests/board_said.h"

namespace {

class I2cFileDevice : public testing::Test {
 protected:
  temp_directory temp;
  std::vector<uint8_t> bytes = std::vector<uint8_t>(8, 0xEE);

  i2c_file_devices devices{temp.path()};

  // The file device goes by the byte offset alone.
  static i2c_device_transfer at(uint8_t address, size_t offset, size_t length) {
    return {.address = address, .range = {0, offset, length}};
  }
  // What the read says: "done", or why not.
  std::string read(uint8_t address, size_t offset, size_t length) {
    bytes.assign(length, 0xEE);
    return said(devices.read(at(address, offset, length), bytes));
  }
  std::string write(uint8_t address, size_t offset, std::span<const uint8_t> data) {
    return said(devices.write(at(address, offset, data.size()), data));
  }
};

TEST_F(I2cFileDevice, FileNamesHaveTwoLowerCaseHexDigits) {
  EXPECT_EQ(devices.device_file(0x50), temp.file("i2c/50.bin"));
  EXPECT_EQ(devices.device_file(0x0a), temp.file("i2c/0a.bin"));
  EXPECT_EQ(devices.device_file(0x7f), temp.file("i2c/7f.bin"));
}

TEST_F(I2cFileDevice, ReadsWithinTheFile) {
  temp.write("i2c/5a.bin", counting_bytes(16));
  ASSERT_EQ(read(0x5a, 0, 16), "done");
  EXPECT_EQ(bytes, counting_bytes(16));
  ASSERT_EQ(read(0x5a, 12, 4), "done");
  EXPECT_EQ(bytes, (std::vector<uint8_t>{12, 13, 14, 15}));
  EXPECT_EQ(read(0x5a, 12, 5), "(silent: nothing there)");
  EXPECT_EQ(read(0x5a, 16, 1), "(silent: nothing there)");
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
  EXPECT_EQ(write(0x50, 15, data), "(silent: nothing there)");
  EXPECT_EQ(write(0x50, 16, data), "(silent: nothing there)");
  EXPECT_EQ(temp.read_bytes("i2c/50.bin"), expected);
}

TEST_F(I2cFileDevice, AMissingDeviceIsNotCreated) {
  temp.write("i2c/5A.bin", counting_bytes(16));  // upper case: another name
  EXPECT_EQ(read(0x5a, 0, 1), "(silent: nothing there)");
  EXPECT_EQ(read(0x51, 0, 1), "(silent: nothing there)");
  EXPECT_EQ(write(0x51, 0, bytes), "(silent: nothing there)");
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
    const std::string read_line = c.read_line.value_or("(silent: nothing there)");
    EXPECT_EQ(read(c.address, c.offset, 1), read_line) << int{c.address};
    std::string write_line = read_line;
    if (c.read_line) write_line.replace(write_line.find("read"), 4, "write");
    EXPECT_EQ(write(c.address, c.offset, std::span(bytes).first(1)), write_line) << int{c.address};
  }
}

}  // namespace
