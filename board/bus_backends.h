// The backends on the I2C bus that board.txt's i2c_bus names: the bus of the
// run, opened as the kind of bus that owns the value opens it, each EEPROM on
// it and the I2C devices.
#ifndef CARDSTAMP_BOARD_BUS_BACKENDS_H
#define CARDSTAMP_BOARD_BUS_BACKENDS_H

#include "board/backends.h"
#include "board/settings/settings.h"

// Fills in backends what sits on the bus of settings (i2c_bus set), a
// relative bus found in the board directory; the rest stays empty.
void add_bus_backends(const board_settings& settings, const board_folder& folder,
                      board_backends& backends);

#endif
