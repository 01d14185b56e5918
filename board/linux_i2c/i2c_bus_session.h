// The I2C bus of one run, which every EEPROM and device on it shares: opened,
// and its adapter's functions read, when an operation first uses it, and kept
// until the run ends, so that a run that never touches the bus never opens
// it. An operation that finds the adapter gone (a USB bridge unplugged
// between operations) reopens it once and starts again.
#ifndef CARDSTAMP_BOARD_LINUX_I2C_I2C_BUS_SESSION_H
#define CARDSTAMP_BOARD_LINUX_I2C_I2C_BUS_SESSION_H

#include <optional>
#include <string>
#include <utility>

#include "board/backend/board_failure.h"
#include "board/linux_i2c/i2c_bus.h"

class i2c_bus_session {
 public:
  // The bus device file at path.
  explicit i2c_bus_session(std::string path) : path_(std::move(path)) {}

  // Runs use(const i2c_bus&), which returns a board_outcome, on the open bus.
  template <class Use>
  board_outcome with(Use use) {
    if (bus_ && bus_->gone()) {
      bus_.reset();
    }
    for (bool reopened = false;; reopened = true) {
      if (!bus_) {
        if (board_outcome failure = i2c_bus::open(path_, bus_)) {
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
  std::string path_;
  std::optional<i2c_bus> bus_;
};

#endif
