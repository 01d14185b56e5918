/*
 * Leaves backends untouched, so no EEPROM or device is reached over a bus.
 */
#include "board/bus_backends.h"

void add_bus_backends(const board_settings&, const board_folder&, board_backends&) {}
