// Numbers in board.txt: a signed 32-bit integer with automatic base (0x or 0X
// hexadecimal, a leading 0 octal, else decimal) and an optional sign. Unlike
// the tool's lenient conversion, the whole text must be the number and it must
// fit: anything else is no number at all.
#ifndef CARDSTAMP_BOARD_SETTINGS_SETTING_NUMBER_H
#define CARDSTAMP_BOARD_SETTINGS_SETTING_NUMBER_H

#include <cstdint>
#include <optional>
#include <string_view>

std::optional<int32_t> parse_setting_number(std::string_view text);

#endif
