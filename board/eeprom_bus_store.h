// The EEPROM as a 24-series serial EEPROM on the kernel's I2C bus (see
// i2c_eeprom_part.h for how its bytes are addressed).
//
// A read is one sequential read per device address it reaches, each a write
// of the start address and, after a repeated start, the read. An EEPROM
// smaller than the buffer fills the rest with 0xFF, as an erased part would.
//
// A write goes page by page, never across a page boundary, each page one
// transaction; after it the part is busy programming and does not acknowledge
// its address, so it is polled (a one-byte read) until it does: at most
// eeprom_bus_max_polls polls, eeprom_bus_poll_interval apart, the first at
// once. A part still busy then fails the write. The written bytes are then
// read back and compared; a difference fails the write. A write longer than
// the part fails before anything is sent.
#ifndef CARDSTAMP_BOARD_EEPROM_BUS_STORE_H
#define CARDSTAMP_BOARD_EEPROM_BUS_STORE_H

#include <chrono>

#include "board/eeprom_store.h"

// 50 polls 1 ms apart wait at least 49 ms, ten times the 5 ms that a
// 24-series part takes for a page.
inline constexpr int eeprom_bus_max_polls = 50;
inline constexpr std::chrono::milliseconds eeprom_bus_poll_interval{1};

// The target's bus and part say where the EEPROM is; its location is not used.
extern const eeprom_store eeprom_bus_store;

#endif
