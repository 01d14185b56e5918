// Turning a type/length-coded field into text for display.
#ifndef CARDSTAMP_IPMI_FIELD_TEXT_H
#define CARDSTAMP_IPMI_FIELD_TEXT_H

#include <cstdint>

#include "ipmi/record.h"

// Room for the longest text a field can give (6-bit ASCII packs 64 bytes into
// 85 characters) and its terminating zero.
inline constexpr uint32_t ipmi_text_size = 128;

// Language codes whose text is English: 0, 25 and 255.
bool ipmi_is_english(uint32_t language);

// Writes the field's data as zero-terminated text. Returns ipmi_ok, or
// ipmi_error (with an empty text) for binary data, an unknown type or a text
// in a language other than English. BCD plus is one code per byte, as the
// common FRU readers take it; a byte that is no BCD plus code shows as '?'.
// A length above the 64 data bytes is taken as 64.
int ipmi_field_to_string(const ipmi_field& field, char (&text)[ipmi_text_size]);

#endif
