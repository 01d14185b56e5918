#ifndef CARDSTAMP_APP_STARTUP_H
#define CARDSTAMP_APP_STARTUP_H

#include <cstdint>

// The tool's one callback for the board library: ignores what it is told.
int32_t board_callback(void* context, int32_t event, void* data);

// Configures the board library, enumerates the boards and stores the DUT
// EEPROM kind. Stops at the first step that fails, after saying which.
bool start_board_library();

// Releases the board library, prints the closing hint, returns exit_code.
int finish_run(int exit_code);

#endif
