// The calls that move a 24-series EEPROM's bytes on one bus, chosen once per
// operation from the functions the adapter reports and the board's
// i2c_transfers setting, never by trying them.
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
//
// With i2c_transfers=auto an adapter without plain I2C is read with its best
// SMBus calls but never written: a PC's SMBus carries the memory modules'
// EEPROMs, and a write there must be asked for.
#ifndef CARDSTAMP_BOARD_LINUX_I2C_EEPROM_BUS_CALLS_H
#define CARDSTAMP_BOARD_LINUX_I2C_EEPROM_BUS_CALLS_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "board/linux_i2c/i2c_bus.h"
#include "board/linux_i2c/i2c_transfer_kind.h"

enum class eeprom_call_set { i2c, smbus_block, smbus_byte };

class eeprom_bus_calls {
 public:
  // The calls for reading a part with index_width address bits (and, when
  // writing, for writing it too); none, with the reason noted, when the
  // adapter lacks what the kind needs.
  static std::optional<eeprom_bus_calls> choose(const i2c_bus& bus, i2c_transfer_kind kind,
                                                unsigned index_width, bool writing);

  // The most bytes one write call carries; a page may take several.
  size_t max_write_bytes() const;

  // The bytes from index on, all within one device address.
  i2c_outcome read(uint8_t device, uint32_t index, std::span<uint8_t> out) const;
  // One write call of at most max_write_bytes, within one page.
  i2c_outcome write(uint8_t device, uint32_t index, std::span<const uint8_t> data) const;

 private:
  eeprom_bus_calls(const i2c_bus& bus, unsigned index_width, eeprom_call_set reads,
                   eeprom_call_set writes)
      : bus_(&bus), index_width_(index_width), reads_(reads), writes_(writes) {}

  i2c_outcome read_bytes(uint8_t device, uint32_t index, std::span<uint8_t> out) const;

  const i2c_bus* bus_;
  unsigned index_width_;
  eeprom_call_set reads_;
  eeprom_call_set writes_;
};

#endif
