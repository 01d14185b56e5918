// Which calls of an I2C adapter move bytes on the bus, as the
// board's i2c_transfers setting chooses them (see i2c_call_choice.h).
#ifndef CARDSTAMP_BOARD_I2C_CORE_I2C_TRANSFER_KIND_H
#define CARDSTAMP_BOARD_I2C_CORE_I2C_TRANSFER_KIND_H

#include <optional>
#include <string_view>

enum class i2c_transfer_kind {
  automatic,    // plain I2C where the adapter has it, else SMBus reads only
  i2c,          // plain I2C transfers
  smbus_block,  // SMBus I2C block calls
  smbus_byte,   // SMBus calls of one byte each
};

// The kind a setting's value names ("auto", "i2c", "smbus-block",
// "smbus-byte"), or none.
std::optional<i2c_transfer_kind> i2c_transfer_kind_named(std::string_view name);

#endif
