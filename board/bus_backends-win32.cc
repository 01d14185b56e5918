/*
 * Leaves backends untouched, so the same call builds where there is no bus.
 */
#include "board/bus_backends.h"

void add_bus_backends(const board_settings&, const std::string&, board_backends&) {}
