// How the bus store waits for a 24-series part's write cycle (see
// eeprom_bus_store.h), and how long.
#ifndef CARDSTAMP_BOARD_I2C_CORE_EEPROM_WRITE_CYCLE_WAIT_H
#define CARDSTAMP_BOARD_I2C_CORE_EEPROM_WRITE_CYCLE_WAIT_H

#include <algorithm>
#include <chrono>
#include <optional>

#include "board/backend/board_failure.h"
#include "board/i2c_core/pause_until.h"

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

// The transaction after a write cycle is its own poll: while the part is
// busy it does not acknowledge its address, so nothing but that byte goes
// on the bus, and the first attempt it acknowledges does its work. Each
// retry follows a pause; the last one starts before the deadline.
//
// A part takes about as long for every page, so what earlier cycles showed
// (still busy so long after a write, ready so long after one) brackets the
// next: its first attempt comes midway, and each cycle halves the bracket,
// until the attempt that does the work comes just after the part is ready.
class write_cycle_wait {
 public:
  using clock = std::chrono::steady_clock;

  // A write call has just ended: the part programs from now on.
  void cycle_started() { started_ = clock::now(); }
  bool pending() const { return started_.has_value(); }

  template <class Transfer>
  board_outcome then(Transfer transfer) {
    if (!started_) {
      return transfer();
    }
    if (ready_after_) {
      // Never later than a part may take, so that the retries keep their margin.
      pause_until(*started_ + std::min<clock::duration>((busy_after_ + *ready_after_) / 2,
                                                        eeprom_bus_write_cycle_limit));
    }
    for (int refused = 1;; ++refused) {
      const clock::duration attempt = clock::now() - *started_;
      board_outcome outcome = transfer();
      if (!outcome || !outcome->is(silence::no_answer)) {
        learn_ready(attempt);
        return outcome;
      }
      busy_after_ = std::max(busy_after_, attempt);
      if (clock::now() >= *started_ + eeprom_bus_write_deadline &&
          refused >= eeprom_bus_min_refusals) {
        return outcome;
      }
      pause_until(clock::now() + eeprom_bus_poll_pause);
    }
  }

 private:
  // A part that took longer than it did before moves the bracket up.
  void learn_ready(clock::duration attempt) {
    ready_after_ =
        !ready_after_ || *ready_after_ <= busy_after_ ? attempt : std::min(*ready_after_, attempt);
  }

  std::optional<clock::time_point> started_;
  clock::duration busy_after_{0};
  std::optional<clock::duration> ready_after_;
};

#endif
