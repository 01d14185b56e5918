// Bytes written as hex text in case files, and the rows of hex dumps in
// reports.
#ifndef CARDSTAMP_TESTS_E2E_HEX_TEXT_H
#define CARDSTAMP_TESTS_E2E_HEX_TEXT_H

#include <cstddef>
#include <string>
#include <string_view>

// The bytes of one line of hex text: tokens separated by blanks or tabs, each
// an even number of hex digits ("ff", "0a0b0c") optionally followed by *COUNT
// to repeat the token's bytes ("ff*1024", "00ff*4"); "#" starts a comment to
// the end of the line. Throws std::invalid_argument saying what is wrong.
std::string parse_hex_line(std::string_view line);

// The most bytes one repeated token may stand for, so that a typo in a count
// cannot ask for gigabytes.
inline constexpr size_t kMaxHexRepeatBytes = size_t{1} << 24;

// One row of a hex dump: the offset, up to 16 bytes in hex and the same bytes
// as ASCII ('.' for what is not printable):
// "000010  41 42 0a                                         |AB.|"
std::string hex_row(size_t offset, std::string_view bytes);

#endif
