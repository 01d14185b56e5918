// Writing one type/length-coded field of an info area.
#ifndef CARDSTAMP_IPMI_FIELD_WRITE_H
#define CARDSTAMP_IPMI_FIELD_WRITE_H

#include <cstdint>

#include "ipmi/record.h"

// Writes the type/length byte (type in bits 7 to 6, length in bits 5 to 0)
// and the first length data bytes at image[position], and advances position
// past them. No checks: the caller makes sure that field.type is 0 to 3,
// field.length at most 63 and that 1 + field.length bytes fit.
void ipmi_put_field(uint8_t* image, uint32_t& position, const ipmi_field& field);

#endif
