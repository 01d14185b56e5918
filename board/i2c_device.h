// I2C devices of the board: one small table of operations per way of reaching
// them, so that the board addresses every device the same way.
#ifndef CARDSTAMP_BOARD_I2C_DEVICE_H
#define CARDSTAMP_BOARD_I2C_DEVICE_H

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// 7-bit addresses only.
inline constexpr int32_t i2c_max_address = 0x7F;

struct i2c_target {
  std::string board_directory;
  uint8_t address;  // 0 to i2c_max_address
};

// A device is a register space of bytes; a transfer covers bytes from offset
// on and fails as a whole when any of them is not there.
struct i2c_device_access {
  bool (*read)(const i2c_target& target, size_t offset, std::span<uint8_t> out);
  bool (*write)(const i2c_target& target, size_t offset, std::span<const uint8_t> data);
};

#endif
