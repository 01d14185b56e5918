// The calls that move a 24-series EEPROM's bytes on one bus, once
// i2c_call_choice.h has chosen them.
//
// Plain I2C: a read is one write of the address and, after a repeated start,
// the read; a write is one message of the address and the data.
//
// SMBus, 8-bit addressing: reads are I2C block reads (command = address, up
// to 32 bytes) or one "write byte" of the address and then "read byte"s;
// writes are I2C block writes (command = address) or one "write byte data" a
// byte. 16-bit addressing: reads are one "write byte data" (command = high
// byte, data = low byte) and then "read byte"s; writes are I2C block writes
// (command = high byte, the low byte the first data byte) or one "write word
// data" a byte (command = high byte, word = low byte | data << 8).
#ifndef CARDSTAMP_BOARD_I2C_CORE_EEPROM_BUS_CALLS_H
#define CARDSTAMP_BOARD_I2C_CORE_EEPROM_BUS_CALLS_H

#include <cstddef>
#include <cstdint>
#include <span>

#include "board/backend/board_failure.h"
#include "board/i2c_core/i2c_adapter.h"
#include "board/i2c_core/i2c_call_choice.h"

// What the SMBus calls of a part with index_width address bits need.
smbus_needs eeprom_smbus_needs(unsigned index_width);

class eeprom_bus_calls {
 public:
  eeprom_bus_calls(i2c_adapter& bus, unsigned index_width, const i2c_calls& calls)
      : bus_(&bus), index_width_(index_width), calls_(calls) {}

  // The most bytes one write call carries; a page may take several.
  size_t max_write_bytes() const;
  // Whether a read is a write of the address then the read.
  bool reads_with_write_then_read() const { return calls_.reads == i2c_call_set::i2c; }

  // The bytes from index on, all within one device address.
  board_outcome read(uint8_t device, uint32_t index, std::span<uint8_t> out) const;
  // One write call of at most max_write_bytes, within one page.
  board_outcome write(uint8_t device, uint32_t index, std::span<const uint8_t> data) const;

 private:
  board_outcome read_bytes(uint8_t device, uint32_t index, std::span<uint8_t> out) const;

  i2c_adapter* bus_;
  unsigned index_width_;
  i2c_calls calls_;
};

#endif
