// The I2C devices of the board, however they are reached: a backend object,
// built once a run from board.txt, that the two I2C operations call.
#ifndef CARDSTAMP_BOARD_BACKEND_I2C_DEVICE_BACKEND_H
#define CARDSTAMP_BOARD_BACKEND_I2C_DEVICE_BACKEND_H

#include <cstdint>
#include <span>

#include "board/backend/board_failure.h"
#include "board/backend/i2c_transfer.h"

// 7-bit addresses only.
inline constexpr int32_t i2c_max_address = 0x7F;

// One transfer of an operation: the device, the bytes of its register space,
// and the widths the caller gives the index and the registers.
struct i2c_device_transfer {
  uint8_t address = 0;  // 0 to i2c_max_address
  i2c_byte_range range{};
  unsigned index_width = 8;  // register index bits sent, 8 or 16
  unsigned data_width = 8;   // a register's bits, 8 or 16
};

// A device is a register space; a transfer covers the bytes of its range
// (the span's size is range.length) and fails as a whole when any of them
// cannot be moved.
class i2c_device_backend {
 public:
  i2c_device_backend() = default;
  i2c_device_backend(const i2c_device_backend&) = delete;
  i2c_device_backend& operator=(const i2c_device_backend&) = delete;
  virtual ~i2c_device_backend() = default;

  virtual board_outcome read(const i2c_device_transfer& transfer, std::span<uint8_t> out) = 0;
  virtual board_outcome write(const i2c_device_transfer& transfer,
                              std::span<const uint8_t> data) = 0;
};

#endif
