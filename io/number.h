#ifndef CARDSTAMP_IO_NUMBER_H
#define CARDSTAMP_IO_NUMBER_H

#include <cstdint>
#include <string>

// Reads a number as strtol with base 0 does (0x hexadecimal, leading 0 octal,
// else decimal; stops at the first character that does not fit; 0 when there
// is no number) and saturates at the signed 32-bit limits. Never complains.
int32_t parse_number(const std::string& text);

#endif
