// What a console is shown of UTF-8 bytes, as the UTF-16 that Windows'
// console takes whatever its code page: each character as itself, and each
// byte that starts no whole UTF-8 character as \xNN, as control bytes are
// shown on a terminal.
#ifndef CARDSTAMP_TEXT_CONSOLE_TEXT_H
#define CARDSTAMP_TEXT_CONSOLE_TEXT_H

#include <cstddef>
#include <string>
#include <string_view>

// Appends the UTF-16 of bytes to out and returns how many bytes it took:
// all of them, but for a character cut at the end, which is left for the
// next piece unless at_end says no piece follows.
size_t append_console_text(std::string_view bytes, std::u16string& out, bool at_end);

#endif
