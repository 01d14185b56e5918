// Which bytes of a device's register space an I2C transfer covers: count items
// of data_width bits from register index, an item of 16 bits being two bytes
// at twice the index.
#ifndef CARDSTAMP_BOARD_BACKEND_I2C_TRANSFER_H
#define CARDSTAMP_BOARD_BACKEND_I2C_TRANSFER_H

#include <cstddef>
#include <cstdint>
#include <optional>

struct i2c_byte_range {
  uint32_t index;  // the register index, as a device on a bus is sent it
  size_t offset;   // where that register's bytes start
  size_t length;
};

// None when the width is not 8 or 16, the index is negative or the count is
// not positive.
std::optional<i2c_byte_range> i2c_transfer_bytes(int32_t index, int32_t count, int32_t data_width);

#endif
