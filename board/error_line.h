// The library's own lines on standard error: one a line, flushed at once,
// and where standard error is a terminal with every control byte shown as
// the tool shows them (text/control_bytes.h), so that no path or name from
// outside in a line (KXDLL_BOARD, a board.txt setting, an EEPROM's name)
// can move the cursor, hide lines or retitle the window.
#ifndef CARDSTAMP_BOARD_ERROR_LINE_H
#define CARDSTAMP_BOARD_ERROR_LINE_H

#include <string_view>

void write_error_line(std::string_view line);

// Whether standard error shows on a terminal: the system's part.
bool standard_error_is_terminal();

#endif
