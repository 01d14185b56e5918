// The board's I2C devices in a temporary directory, shared by the tests
// that run everywhere and those that run on Linux alone.
#ifndef CARDSTAMP_BOARD_FILE_BOARD_I2C_FILE_DEVICE_TEST_H
#define CARDSTAMP_BOARD_FILE_BOARD_I2C_FILE_DEVICE_TEST_H

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "board/file_board/i2c_file_device.h"
#include "board/test_support.h"
#include "tests/board_said.h"

class I2cFileDevice : public testing::Test {
 protected:
  temp_directory temp;
  std::vector<uint8_t> bytes = std::vector<uint8_t>(8, 0xEE);
  board_folder folder{temp.path(), false};
  i2c_file_devices devices{folder};

  void SetUp() override { ASSERT_EQ(folder.open(), std::nullopt); }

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

#endif
