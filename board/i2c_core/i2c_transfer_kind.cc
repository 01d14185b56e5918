#include "board/i2c_core/i2c_transfer_kind.h"

std::optional<i2c_transfer_kind> i2c_transfer_kind_named(std::string_view name) {
  if (name == "auto") {
    return i2c_transfer_kind::automatic;
  }
  if (name == "i2c") {
    return i2c_transfer_kind::i2c;
  }
  if (name == "smbus-block") {
    return i2c_transfer_kind::smbus_block;
  }
  if (name == "smbus-byte") {
    return i2c_transfer_kind::smbus_byte;
  }
  return std::nullopt;
}
