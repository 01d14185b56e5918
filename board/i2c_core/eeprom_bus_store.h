// The EEPROM as a 24-series serial EEPROM on an I2C bus (see
// i2c_eeprom_part.h for how its bytes are addressed, i2c_call_choice.h and
// eeprom_bus_calls.h for the calls that move them).
//
// A read is one sequential read per device address it reaches. An EEPROM
// smaller than the buffer fills the rest with 0xFF, as an erased part would.
// Where the adapter limits a message (or the part's io_limit does), reads
// and writes go in the pieces it takes (i2c_message_pieces.h).
//
// A write goes page by page, never across a page boundary, each page as few
// write calls as the chosen calls allow (one with plain I2C). After each call
// the part is busy programming and does not acknowledge its address, so the
// next call (the next write, or the read-back) is its own poll: tried, and
// while the part does not answer tried again a pause later, until
// eeprom_bus_write_deadline has passed since the write (and the part has
// refused eeprom_bus_min_refusals attempts; eeprom_write_cycle_wait.h); a
// part still busy then fails the write. A busy part takes only the address byte of an
// attempt, and the attempt it acknowledges does its work, so no poll of its
// own costs bus time. The written bytes are read back and compared; a
// difference fails the write. Where a write then a read would not tell that
// the part refused the write (i2c_adapter::write_then_read_is_whole), the
// part is polled with a read of one byte before the read-back. An adapter found gone on the way (a
// bridge unplugged) fails it with its line and "; the EEPROM may now be partly written". A write
// longer than the part fails silently before anything is sent: the caller asked for more than the
// part has.
#ifndef CARDSTAMP_BOARD_I2C_CORE_EEPROM_BUS_STORE_H
#define CARDSTAMP_BOARD_I2C_CORE_EEPROM_BUS_STORE_H

#include "board/backend/eeprom_backend.h"
#include "board/i2c_core/i2c_bus_session.h"
#include "board/i2c_core/i2c_eeprom_part.h"
#include "board/i2c_core/i2c_transfer_kind.h"

class eeprom_on_bus : public eeprom_backend {
 public:
  // The part on bus, which it shares with the run's other users of that
  // bus, reached with the calls that kind chooses.
  eeprom_on_bus(i2c_bus_session& bus, const i2c_eeprom_part& part, i2c_transfer_kind kind)
      : bus_(&bus), part_(part), kind_(kind) {}

  board_outcome read(std::span<uint8_t> out) override;
  board_outcome write(std::span<const uint8_t> data) override;

 private:
  i2c_bus_session* bus_;
  i2c_eeprom_part part_;
  i2c_transfer_kind kind_;
};

#endif
