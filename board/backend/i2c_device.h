// I2C devices of the board: one small table of operations per way of reaching
// them, so that the board addresses every device the same way.
#ifndef CARDSTAMP_BOARD_BACKEND_I2C_DEVICE_H
#define CARDSTAMP_BOARD_BACKEND_I2C_DEVICE_H

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "board/backend/i2c_transfer.h"
#include "board/linux_i2c/i2c_transfer_kind.h"

// 7-bit addresses only.
inline constexpr int32_t i2c_max_address = 0x7F;

struct i2c_target {
  std::string board_directory{};
  uint8_t address = 0;       // 0 to i2c_max_address
  std::string bus{};         // bus devices: the bus's device file, relative to the board directory
  unsigned index_width = 8;  // bus devices: register index bits sent, 8 or 16
  i2c_transfer_kind transfers = i2c_transfer_kind::automatic;  // bus devices: the calls used
  unsigned data_width = 8;  // bus devices over SMBus: a register's bits, 8 or 16
};

// A device is a register space; a transfer covers the bytes of range (the
// span's size is range.length) and fails as a whole when any of them cannot
// be moved.
struct i2c_device_access {
  bool (*read)(const i2c_target& target, const i2c_byte_range& range, std::span<uint8_t> out);
  bool (*write)(const i2c_target& target, const i2c_byte_range& range,
                std::span<const uint8_t> data);
};

#endif
