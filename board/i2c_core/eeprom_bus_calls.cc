/*
 * Turns EEPROM reads and writes into the adapter calls chosen for each direction. The choice for
 * reads is independent of the one for writes, and the index width decides how the address is
 * packed into a call. A read covers its whole range here, in several calls where needed, while a
 * write is one call, so its caller splits the data by max_write_bytes.
 */
#include "board/i2c_core/eeprom_bus_calls.h"

#include <algorithm>
#include <vector>

namespace {

// Index 0x1234 gives 0x12 here and 0x34 from low_byte.
uint8_t high_byte(uint32_t index) { return static_cast<uint8_t>(index >> 8); }
uint8_t low_byte(uint32_t index) { return static_cast<uint8_t>(index); }

}  // namespace

smbus_needs eeprom_smbus_needs(unsigned index_width) {
  // Byte reads set the address with "write byte" (or "write byte data"),
  // then "read byte"s.
  smbus_needs needs;
  if (index_width == 16) {
    // The SMBus has no block read that sends two address bytes.
    needs.byte_read = i2c_func_smbus_write_byte_data | i2c_func_smbus_read_byte;
    needs.byte_write = i2c_func_smbus_write_word_data;
  } else {
    needs.block_read = i2c_func_smbus_read_i2c_block;
    needs.byte_read = i2c_func_smbus_write_byte | i2c_func_smbus_read_byte;
    needs.byte_write = i2c_func_smbus_write_byte_data;
  }
  needs.block_write = i2c_func_smbus_write_i2c_block;
  return needs;
}

size_t eeprom_bus_calls::max_write_bytes() const {
  const size_t index_bytes = index_width_ == 16 ? 2 : 1;
  switch (calls_.writes) {
    case i2c_call_set::i2c:
      return bus_->max_message_bytes() - index_bytes;
    // With blocks of 32 bytes this gives 32 data bytes for an 8-bit index and 31 for a 16-bit one.
    case i2c_call_set::smbus_block:
      // The command carries one address byte; a second one is data.
      return smbus_max_block_bytes - (index_bytes - 1);
    case i2c_call_set::smbus_byte:
      return 1;
  }
  return 1;
}

board_outcome eeprom_bus_calls::read(uint8_t device, uint32_t index, std::span<uint8_t> out) const {
  switch (calls_.reads) {
    case i2c_call_set::i2c:
      return bus_->write_then_read(device, i2c_indexed_bytes(index, index_width_), out);
    case i2c_call_set::smbus_block:
      // Each block sends its own start address, so 40 bytes from index 0 go as 32 at 0 and 8 at
      // 32.
      for (size_t offset = 0; offset < out.size(); offset += smbus_max_block_bytes) {
        const size_t length = std::min(smbus_max_block_bytes, out.size() - offset);
        if (board_outcome failure =
                bus_->smbus_read_i2c_block(device, low_byte(index + static_cast<uint32_t>(offset)),
                                           out.subspan(offset, length))) {
          return failure;
        }
      }
      return std::nullopt;
    case i2c_call_set::smbus_byte:
      return read_bytes(device, index, out);
  }
  return board_failure::kept_silent(silence::out_of_reach);
}

// The part's address counter runs on after each byte read.
board_outcome eeprom_bus_calls::read_bytes(uint8_t device, uint32_t index,
                                           std::span<uint8_t> out) const {
  // With 16 bits the high byte is the command and the low byte its data: 0x0123 goes out as 01,
  // 23. This must precede the reads, which carry no address.
  board_outcome outcome =
      index_width_ == 16 ? bus_->smbus_write_byte_data(device, high_byte(index), low_byte(index))
                         : bus_->smbus_write_byte(device, low_byte(index));
  for (uint8_t& byte : out) {
    if (outcome) {
      break;
    }
    outcome = bus_->smbus_read_byte(device, byte);
  }
  return outcome;
}

board_outcome eeprom_bus_calls::write(uint8_t device, uint32_t index,
                                      std::span<const uint8_t> data) const {
  // Checked before the switch because the byte calls take data[0] alone: an empty span has none,
  // and further bytes would be dropped.
  if (data.empty() || data.size() > max_write_bytes()) {
    return board_failure::kept_silent(silence::out_of_reach);
  }
  switch (calls_.writes) {
    case i2c_call_set::i2c:
      return bus_->write(device, i2c_indexed_bytes(index, index_width_, data));
    case i2c_call_set::smbus_block:
      if (index_width_ == 16) {
        // The low address byte is put before the data by passing it as an 8-bit index: index
        // 0x0123 with data AA BB becomes command 01 and block 23 AA BB.
        const std::vector<uint8_t> bytes = i2c_indexed_bytes(low_byte(index), 8, data);
        return bus_->smbus_write_i2c_block(device, high_byte(index), bytes);
      }
      return bus_->smbus_write_i2c_block(device, low_byte(index), data);
    case i2c_call_set::smbus_byte:
      if (index_width_ == 16) {
        // SMBus sends a word's low byte first, so the address byte precedes the data: index 0x0123
        // with data 0xAA gives command 0x01 and word 0xAA23.
        return bus_->smbus_write_word_data(device, high_byte(index),
                                           static_cast<uint16_t>(low_byte(index) | data[0] << 8));
      }
      return bus_->smbus_write_byte_data(device, low_byte(index), data[0]);
  }
  return board_failure::kept_silent(silence::out_of_reach);
}
