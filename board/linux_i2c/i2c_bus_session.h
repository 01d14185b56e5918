// The I2C bus of one run, which every EEPROM and device on it shares: opened,
// and its adapter's functions read, when an operation first uses it, and kept
// until the run ends, so that a run that never touches the bus never opens
// it. An operation that finds the adapter gone (a USB bridge unplugged
// between operations) reopens it once and starts again. The message lengths
// that its adapter took are kept for the run, reopened or not.
#ifndef CARDSTAMP_BOARD_LINUX_I2C_I2C_BUS_SESSION_H
#define CARDSTAMP_BOARD_LINUX_I2C_I2C_BUS_SESSION_H

#include <optional>
#include <string>
#include <utility>

#include "board/backend/board_failure.h"
#include "board/linux_i2c/i2c_bus.h"
#include "board/linux_i2c/i2c_message_pieces.h"

class i2c_bus_session {
 public:
  // The bus device file that name leads to, which its lines name path.
  i2c_bus_session(named_file name, std::string path)
      : name_(std::move(name)), path_(std::move(path)) {}

  // Runs use(const i2c_bus&), which returns a board_outcome, on the open bus.
  i2c_message_limits& limits() { return limits_; }

  template <class Use>
  board_outcome with(Use use) {
    if (bus_ && bus_->gone()) {
      bus_.reset();
    }
    for (bool reopened = false;; reopened = true) {
      if (!bus_) {
        if (board_outcome failure = i2c_bus::open(name_, path_, bus_)) {
          return failure;
        }
      }
      board_outcome outcome = use(*bus_);
      if (!bus_->gone() || reopened) {
        return outcome;
      }
      bus_.reset();
    }
  }

 private:
  named_file name_;
  std::string path_;
  std::optional<i2c_bus> bus_;
  i2c_message_limits limits_;
};

#endif
