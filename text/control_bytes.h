// Control bytes, the ones a terminal acts on instead of showing, and their
// visible form \xNN.
#ifndef CARDSTAMP_TEXT_CONTROL_BYTES_H
#define CARDSTAMP_TEXT_CONTROL_BYTES_H

#include <string>
#include <string_view>

// 0x00 to 0x1F and 0x7F (DEL). Bytes from 0x80 up are not: UTF-8 and
// Latin-1 texts stay readable.
constexpr bool is_control_byte(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// Appends byte as \x and two lower-case hexadecimal digits.
void append_hex_escape(std::string& out, unsigned char byte);

// The text with every control byte but tab written as \xNN: what a terminal
// may be shown of a text that someone else wrote. Tab only moves the cursor
// right, and the tool's own lines use it.
std::string terminal_safe(std::string_view text);

#endif
