// Text on a Windows console: written as the UTF-16 that the console takes
// whatever its code page (text/console_text.h), each line end as CR LF, as
// a text-mode stream ends a line. Nothing switches the code page, which a
// Ctrl+C or a kill would leave switched. The tool's streams and the board
// library's lines both write so. Windows only.
#ifndef CARDSTAMP_TEXT_CONSOLE_OUTPUT_H
#define CARDSTAMP_TEXT_CONSOLE_OUTPUT_H

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string_view>

// Whether handle is a console, which acts on control bytes as a terminal
// does.
bool is_console(HANDLE handle);

// Writes bytes, UTF-8, on console with WriteConsoleW: how many bytes it took
// (all of them, but for a character cut at the end, left for the next piece
// unless at_end), or nothing when the console took no more.
std::optional<size_t> write_console(HANDLE console, std::string_view bytes, bool at_end);

#endif
