// The library's own lines on standard error: one a line, flushed at once,
// and where standard error is a terminal with every control byte shown as
// the tool shows them (text/control_bytes.h), so that no path or name from
// outside in a line (KXDLL_BOARD, a board.txt setting, an EEPROM's name)
// can move the cursor, hide lines or retitle the window. On a Windows
// console they are written as the tool's own lines are, in UTF-16
// (text/console_output.h).
#ifndef CARDSTAMP_BOARD_ERROR_LINE_H
#define CARDSTAMP_BOARD_ERROR_LINE_H

#include <string_view>

void write_error_line(std::string_view line);

// The system's part: whether standard error shows on a terminal, and
// whether the line was written on it as a Windows console (which POSIX
// systems have not).
bool standard_error_is_terminal();
bool written_on_console(std::string_view line);

#endif
