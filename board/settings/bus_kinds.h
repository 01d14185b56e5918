// The kinds of I2C bus this build of the library has (board/i2c_core/bus_kind.h),
// in the order cmake/layers.cmake registers them, which is the order a value
// is matched in: a bridge's own values first, the i2c-dev bus last, taking
// what no other kind owns. A kind that does not build on this system is
// not there.
#ifndef CARDSTAMP_BOARD_SETTINGS_BUS_KINDS_H
#define CARDSTAMP_BOARD_SETTINGS_BUS_KINDS_H

#include <span>
#include <string_view>

#include "board/i2c_core/bus_kind.h"

// Made by CMake from the registered kinds (bus_kind_table.cc.in).
std::span<const bus_kind* const> bus_kinds();

// The first kind that owns value, or null when no kind of this build does.
const bus_kind* bus_kind_owning(std::string_view value);

#endif
