// Writing a text that came from outside (a file, an EEPROM, the command line)
// on a stream: as read, or, when the stream shows on a terminal, with its
// control bytes made visible, so that the text cannot move the cursor, hide
// lines or retitle the window. Whether a stream is a terminal is decided once,
// at start-up, and kept with the stream.
#ifndef CARDSTAMP_TEXT_OUTSIDE_TEXT_H
#define CARDSTAMP_TEXT_OUTSIDE_TEXT_H

#include <ostream>
#include <string>
#include <string_view>

// Marks out as showing on a terminal, or not (the default of every stream).
void set_shows_terminal(std::ios_base& out, bool terminal);

// The text as out should show it: terminal_safe(text) on a terminal, else
// the bytes unchanged.
std::string shown_on(std::ios_base& out, std::string_view text);

// out << outside_text{text} writes shown_on(out, text).
struct outside_text {
  std::string_view text;
};

std::ostream& operator<<(std::ostream& out, outside_text text);

#endif
