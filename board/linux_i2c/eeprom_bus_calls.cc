/*
 * Chooses the bus calls for an EEPROM once, then splits its reads and writes to fit them. The
 * adapter's functions and the transfer kind give one call set for reading and one for writing,
 * which can differ, and later calls only switch on the stored sets without asking the adapter
 * again. The object keeps a pointer to the bus, so the bus must outlive it.
 */
#include "board/linux_i2c/eeprom_bus_calls.h"

#include <linux/i2c.h>

#include <algorithm>

#include "board/backend/problem.h"

namespace {

// What "write byte" then "read byte"s need: the address set, then read.
unsigned long byte_read_functions(unsigned index_width) {
  return (index_width == 16 ? I2C_FUNC_SMBUS_WRITE_BYTE_DATA : I2C_FUNC_SMBUS_WRITE_BYTE) |
         I2C_FUNC_SMBUS_READ_BYTE;
}

// With 16 bits the low address byte and the data byte share one word, so writing even a single
// byte needs the word call.
unsigned long byte_write_functions(unsigned index_width) {
  return index_width == 16 ? I2C_FUNC_SMBUS_WRITE_WORD_DATA : I2C_FUNC_SMBUS_WRITE_BYTE_DATA;
}

// The SMBus has no block read that sends two address bytes.
bool block_reads(unsigned index_width) { return index_width == 8; }

// The SMBus calls for reading; automatic: the best the adapter reports.
std::optional<eeprom_call_set> smbus_read_calls(const i2c_bus& bus, i2c_transfer_kind kind,
                                                unsigned index_width) {
  // With 16 address bits this is false even for an explicit smbus_block, which then reads byte by
  // byte while its writes still go in blocks.
  const bool block =
      block_reads(index_width) &&
      (kind == i2c_transfer_kind::smbus_block ||
       (kind == i2c_transfer_kind::automatic && bus.has(I2C_FUNC_SMBUS_READ_I2C_BLOCK)));
  if (block) {
    return bus.require(I2C_FUNC_SMBUS_READ_I2C_BLOCK) ? std::optional(eeprom_call_set::smbus_block)
                                                      : std::nullopt;
  }
  return bus.require(byte_read_functions(index_width)) ? std::optional(eeprom_call_set::smbus_byte)
                                                       : std::nullopt;
}

// The SMBus calls for writing; automatic never writes.
std::optional<eeprom_call_set> smbus_write_calls(const i2c_bus& bus, i2c_transfer_kind kind,
                                                 unsigned index_width) {
  if (kind == i2c_transfer_kind::automatic) {
    note_problem(bus.path() +
                 ": an adapter without plain I2C is written only with "
                 "i2c_transfers=smbus-block or smbus-byte in board.txt");
    return std::nullopt;
  }
  const unsigned long functions = kind == i2c_transfer_kind::smbus_block
                                      ? I2C_FUNC_SMBUS_WRITE_I2C_BLOCK
                                      : byte_write_functions(index_width);
  return bus.require(functions)
             ? std::optional(kind == i2c_transfer_kind::smbus_block ? eeprom_call_set::smbus_block
                                                                    : eeprom_call_set::smbus_byte)
             : std::nullopt;
}

uint8_t high_byte(uint32_t index) { return static_cast<uint8_t>(index >> 8); }
uint8_t low_byte(uint32_t index) { return static_cast<uint8_t>(index); }

}  // namespace

std::optional<eeprom_bus_calls> eeprom_bus_calls::choose(const i2c_bus& bus, i2c_transfer_kind kind,
                                                         unsigned index_width, bool writing) {
  // Automatic asks with has, so an adapter without plain I2C falls through to the SMBus calls; an
  // explicit i2c enters unasked and fails at require instead.
  if (kind == i2c_transfer_kind::i2c ||
      (kind == i2c_transfer_kind::automatic && bus.has(I2C_FUNC_I2C))) {
    if (!bus.require(I2C_FUNC_I2C)) {
      return std::nullopt;
    }
    return eeprom_bus_calls(bus, index_width, eeprom_call_set::i2c, eeprom_call_set::i2c);
  }
  const std::optional<eeprom_call_set> reads = smbus_read_calls(bus, kind, index_width);
  if (!reads) {
    return std::nullopt;
  }
  // The second set only fills the field here: no SMBus write function was checked, so calls chosen
  // for reading must not be used to write.
  if (!writing) {
    return eeprom_bus_calls(bus, index_width, *reads, *reads);
  }
  const std::optional<eeprom_call_set> writes = smbus_write_calls(bus, kind, index_width);
  if (!writes) {
    return std::nullopt;
  }
  return eeprom_bus_calls(bus, index_width, *reads, *writes);
}

size_t eeprom_bus_calls::max_write_bytes() const {
  const size_t index_bytes = index_width_ == 16 ? 2 : 1;
  switch (writes_) {
    case eeprom_call_set::i2c:
      return i2c_max_message_bytes - index_bytes;
    // With blocks of 32 bytes this leaves 32 data bytes for 8-bit addresses and 31 for 16-bit
    // ones.
    case eeprom_call_set::smbus_block:
      // The command carries one address byte; a second one is data.
      return smbus_max_block_bytes - (index_bytes - 1);
    case eeprom_call_set::smbus_byte:
      return 1;
  }
  return 1;
}

i2c_outcome eeprom_bus_calls::read(uint8_t device, uint32_t index, std::span<uint8_t> out) const {
  switch (reads_) {
    case eeprom_call_set::i2c:
      return bus_->write_then_read(device, i2c_indexed_bytes(index, index_width_), out);
    case eeprom_call_set::smbus_block:
      // Each block sends its own start address: 80 bytes from 0x10 go as 32 at 0x10, 32 at 0x30
      // and 16 at 0x50. A failure returns at once, with the earlier blocks already in out.
      for (size_t offset = 0; offset < out.size(); offset += smbus_max_block_bytes) {
        const size_t length = std::min(smbus_max_block_bytes, out.size() - offset);
        const i2c_outcome outcome = bus_->smbus_read_i2c_block(
            device, low_byte(index + static_cast<uint32_t>(offset)), out.subspan(offset, length));
        if (outcome != i2c_outcome::done) {
          return outcome;
        }
      }
      return i2c_outcome::done;
    case eeprom_call_set::smbus_byte:
      return read_bytes(device, index, out);
  }
  return i2c_outcome::failed;
}

// The part's address counter runs on after each byte read.
i2c_outcome eeprom_bus_calls::read_bytes(uint8_t device, uint32_t index,
                                         std::span<uint8_t> out) const {
  i2c_outcome outcome = index_width_ == 16
                            ? bus_->smbus_write_byte_data(device, high_byte(index), low_byte(index))
                            : bus_->smbus_write_byte(device, low_byte(index));
  // The outcome is tested before each read, so a failed address write is returned without reading
  // bytes from wherever the part's counter stands.
  for (uint8_t& byte : out) {
    if (outcome != i2c_outcome::done) {
      break;
    }
    outcome = bus_->smbus_read_byte(device, byte);
  }
  return outcome;
}

i2c_outcome eeprom_bus_calls::write(uint8_t device, uint32_t index,
                                    std::span<const uint8_t> data) const {
  // Empty data has to stop here, since the byte calls below read data[0]; the upper bound makes
  // that byte the whole write.
  if (data.empty() || data.size() > max_write_bytes()) {
    return i2c_outcome::failed;
  }
  switch (writes_) {
    case eeprom_call_set::i2c:
      return bus_->write(device, i2c_indexed_bytes(index, index_width_, data));
    case eeprom_call_set::smbus_block:
      // Index 0x0120 with data AA BB goes out as command 01 and block 20 AA BB.
      if (index_width_ == 16) {
        const std::vector<uint8_t> bytes = i2c_indexed_bytes(low_byte(index), 8, data);
        return bus_->smbus_write_i2c_block(device, high_byte(index), bytes);
      }
      return bus_->smbus_write_i2c_block(device, low_byte(index), data);
    case eeprom_call_set::smbus_byte:
      if (index_width_ == 16) {
        // Index 0x0120 with data 0xAB gives command 0x01 and word 0xAB20; SMBus sends a word's low
        // byte first, so the part sees 01 20 AB.
        return bus_->smbus_write_word_data(device, high_byte(index),
                                           static_cast<uint16_t>(low_byte(index) | data[0] << 8));
      }
      return bus_->smbus_write_byte_data(device, low_byte(index), data[0]);
  }
  return i2c_outcome::failed;
}
