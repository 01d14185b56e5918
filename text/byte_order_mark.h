// The byte-order marks a Windows editor may start a text file with: UTF-8's
// (EF BB BF), which tells a UTF-8 reader nothing and is passed over, and
// UTF-16's (FF FE or FE FF), whose text a UTF-8 reader cannot read.
#ifndef CARDSTAMP_TEXT_BYTE_ORDER_MARK_H
#define CARDSTAMP_TEXT_BYTE_ORDER_MARK_H

#include <string_view>

inline constexpr std::string_view utf8_byte_order_mark = "\xEF\xBB\xBF";

// text without the UTF-8 byte-order mark it may start with.
std::string_view without_utf8_mark(std::string_view text);

// Whether text starts with a UTF-16 byte-order mark, either byte order.
bool starts_as_utf16(std::string_view text);

// What is said of such a text, after its name: "NAME: " and this.
inline constexpr std::string_view utf16_refusal = "a UTF-16 text; save it as UTF-8";

#endif
