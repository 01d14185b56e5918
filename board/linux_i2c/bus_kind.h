// The kernel's i2c-dev bus as a kind of bus: every value that no other kind
// owns, a bus device file (/dev/i2c-N), relative to the board directory.
#ifndef CARDSTAMP_BOARD_LINUX_I2C_BUS_KIND_H
#define CARDSTAMP_BOARD_LINUX_I2C_BUS_KIND_H

#include "board/i2c_core/bus_kind.h"

extern const bus_kind linux_i2c_bus_kind;

#endif
