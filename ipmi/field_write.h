// Filling and writing the type/length-coded fields of an info area.
#ifndef CARDSTAMP_IPMI_FIELD_WRITE_H
#define CARDSTAMP_IPMI_FIELD_WRITE_H

#include <cstdint>

#include "ipmi/record.h"

// Writes the type/length byte (type in bits 7 to 6, length in bits 5 to 0)
// and the first length data bytes at image[position], and advances position
// past them. No checks: the caller makes sure that field.type is 0 to 3,
// field.length at most 63 and that 1 + field.length bytes fit.
void ipmi_put_field(uint8_t* image, uint32_t& position, const ipmi_field& field);

// Stores a zero-terminated text as a language-specific field (type 3,
// language 0) with its terminating zero. Returns ipmi_ok, or ipmi_error with
// the field unchanged for a null text, for a text of 64 or more characters
// and for a text of exactly one character, whose type/length byte would be
// the end-of-fields marker 0xC1. The empty text is stored.
int ipmi_set_string(const char* text, ipmi_field& field);

#endif
