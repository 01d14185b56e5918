// The backends of one run, built once from board.txt: an object for each
// EEPROM and one for the I2C devices, each a file of the board directory or
// reached on the I2C bus, which they then share. Nothing is opened here: the
// bus is opened by the first operation that uses it.
#ifndef CARDSTAMP_BOARD_BACKENDS_H
#define CARDSTAMP_BOARD_BACKENDS_H

#include <memory>
#include <optional>

#include "board/backend/board_folder.h"
#include "board/backend/eeprom_backend.h"
#include "board/backend/i2c_device_backend.h"
#include "board/settings/settings.h"

struct board_backends {
  // The bus the EEPROMs and devices on it share, before them, which keep a
  // pointer to it; empty without one (and in builds without the Linux bus).
  std::shared_ptr<void> bus;
  std::unique_ptr<eeprom_backend> cypress_eeprom;
  std::unique_ptr<eeprom_backend> dut_eeprom;
  std::unique_ptr<i2c_device_backend> i2c_devices;
};

// The backends that settings describe for the board directory, whose first
// EEPROM write makes it. They keep folder, which outlives them.
board_backends build_board_backends(const board_settings& settings, board_folder& folder);

#endif
