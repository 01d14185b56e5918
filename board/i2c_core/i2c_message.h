// One message of an I2C transaction, in the kernel's shape: a 7-bit address,
// its direction and its bytes; and the bytes of a write to a register or an
// EEPROM.
#ifndef CARDSTAMP_BOARD_I2C_CORE_I2C_MESSAGE_H
#define CARDSTAMP_BOARD_I2C_CORE_I2C_MESSAGE_H

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The longest message the library sends (the kernel's i2c-dev limit); the
// tool never moves more than 1024 bytes at once.
inline constexpr size_t i2c_max_message_bytes = 8192;

struct i2c_message {
  uint8_t address = 0;
  bool read = false;
  // A read fills them; a write's are only read.
  std::span<uint8_t> bytes;
};

inline i2c_message i2c_write_message(uint8_t address, std::span<const uint8_t> bytes) {
  // As in the kernel's i2c_msg, one buffer serves both directions.
  return {address, false, {const_cast<uint8_t*>(bytes.data()), bytes.size()}};
}

inline i2c_message i2c_read_message(uint8_t address, std::span<uint8_t> bytes) {
  return {address, true, bytes};
}

// What a write to a register or an EEPROM sends: the index, in index_width
// bits (8 or 16) with the high byte first, then data. The index must fit.
std::vector<uint8_t> i2c_indexed_bytes(uint32_t index, unsigned index_width,
                                       std::span<const uint8_t> data = {});

// A 7-bit address as the library's lines show it: "0x50".
std::string i2c_address_text(uint8_t address);

#endif
