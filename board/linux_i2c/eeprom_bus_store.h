// The EEPROM as a 24-series serial EEPROM on the kernel's I2C bus (see
// i2c_eeprom_part.h for how its bytes are addressed, eeprom_bus_calls.h for
// the calls that move them).
//
// A read is one sequential read per device address it reaches. An EEPROM
// smaller than the buffer fills the rest with 0xFF, as an erased part would.
//
// A write goes page by page, never across a page boundary, each page as few
// write calls as the chosen calls allow (one with plain I2C). After each call
// the part is busy programming and does not acknowledge its address, so the
// next call (the next write, or the read-back) is its own poll: tried, and
// while the part does not answer tried again a pause later, until
// eeprom_bus_write_deadline has passed since the write (and the part has
// refused eeprom_bus_min_refusals attempts); a part still busy then fails
// the write. A busy part takes only the address byte of an
// attempt, and the attempt it acknowledges does its work, so no poll of its
// own costs bus time. The written bytes are read back and compared; a
// difference fails the write. A write longer than the part fails before
// anything is sent.
#ifndef CARDSTAMP_BOARD_LINUX_I2C_EEPROM_BUS_STORE_H
#define CARDSTAMP_BOARD_LINUX_I2C_EEPROM_BUS_STORE_H

#include <chrono>

#include "board/backend/eeprom_store.h"

// A 24-series part's longest write cycle (tWR) is 5 ms; the margin covers
// older parts of 10 ms and a scheduler that wakes a retry late. The kernel's
// own at24 driver waits as long.
inline constexpr std::chrono::microseconds eeprom_bus_write_cycle_limit{5000};
inline constexpr std::chrono::microseconds eeprom_bus_poll_margin{20000};
inline constexpr std::chrono::microseconds eeprom_bus_write_deadline =
    eeprom_bus_write_cycle_limit + eeprom_bus_poll_margin;

// A part is given up only after this many refused attempts past the
// deadline's start as well: a process that the machine did not run for a
// while must not blame the part for the time it slept. Bounded all the same:
// a few pauses more than the deadline.
inline constexpr int eeprom_bus_min_refusals = 10;

// Before each retry the bus is left free at least as long as a refused
// attempt takes (an address byte and its start and stop: 110 us at 100 kHz,
// less at 400 kHz; the sleep adds the scheduler's slack), so that other
// devices on it keep at least half of it; the short pause finds the end of
// the write cycle within a fraction of a millisecond.
inline constexpr std::chrono::microseconds eeprom_bus_poll_pause{110};

// The target's bus and part say where the EEPROM is; its location is not used.
extern const eeprom_store eeprom_bus_store;

#endif
