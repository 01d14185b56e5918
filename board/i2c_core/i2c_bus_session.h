// The I2C bus of one run, which every EEPROM and device on it shares: its
// adapter opened when an operation first uses it and kept until the run
// ends, so that a run that never touches the bus never opens it. An
// operation that finds the adapter gone before any of its calls got through
// (a USB bridge unplugged, or plugged in again, between operations) opens it
// again once and starts again; one that finds it gone on the way fails with
// its line, since what it did cannot be undone. The message lengths that its
// adapter took are kept for the run, reopened or not.
#ifndef CARDSTAMP_BOARD_I2C_CORE_I2C_BUS_SESSION_H
#define CARDSTAMP_BOARD_I2C_CORE_I2C_BUS_SESSION_H

#include <functional>
#include <memory>
#include <utility>

#include "board/backend/board_failure.h"
#include "board/i2c_core/i2c_adapter.h"
#include "board/i2c_core/i2c_message_pieces.h"

// Opens the run's adapter into its argument, or fails with the line that
// says why.
using i2c_adapter_opener = std::function<board_outcome(std::unique_ptr<i2c_adapter>&)>;

class i2c_bus_session {
 public:
  explicit i2c_bus_session(i2c_adapter_opener open) : open_(std::move(open)) {}

  i2c_message_limits& limits() { return limits_; }

  // Runs use(i2c_adapter&), which returns a board_outcome, on the open bus.
  template <class Use>
  board_outcome with(Use use) {
    if (adapter_ && adapter_->gone()) {
      adapter_.reset();
    }
    for (bool reopened = false;; reopened = true) {
      if (!adapter_) {
        if (board_outcome failure = open_(adapter_)) {
          adapter_.reset();
          return failure;
        }
      }
      const size_t calls_before = adapter_->calls_done();
      board_outcome outcome = use(*adapter_);
      if (!adapter_->gone() || reopened || adapter_->calls_done() != calls_before) {
        return outcome;
      }
      adapter_.reset();
    }
  }

 private:
  i2c_adapter_opener open_;
  std::unique_ptr<i2c_adapter> adapter_;
  i2c_message_limits limits_;
};

#endif
