// Offsets and bytes as the tool's read-back and comparison lines write them.
#ifndef CARDSTAMP_TEXT_HEX_NUMBER_H
#define CARDSTAMP_TEXT_HEX_NUMBER_H

#include <cstddef>
#include <string>

// "0x" and upper-case hexadecimal digits, two at least: 0x05, 0x1F, 0x11F.
std::string hex_number(size_t value);

#endif
