// The file device where POSIX shows more: names that differ only by case
// (Windows' names do not), and files that cannot be devices, a FIFO among
// them. Linux only.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "board/file_board/i2c_file_device_test.h"

namespace {

// A name that differs only by case is another name.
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
