// Writing an ipmi_fru record as a FRU information image.
#ifndef CARDSTAMP_IPMI_WRITER_H
#define CARDSTAMP_IPMI_WRITER_H

#include <cstdint>

#include "ipmi/record.h"

// Writes the common header and the chassis, board, product and multirecord
// areas that fru switches on, back to back, into buffer. The caller zero-fills
// the buffer first: the header offset bytes of areas not written are left as
// they are. Nothing is ever written at or beyond capacity.
//
// Returns ipmi_ok with the image in buffer[0, *length). Returns ipmi_error
// - for a null fru, length untouched;
// - for a record the format cannot hold, *length 0 and nothing written: a
//   field type outside 0 to 3, a field longer than 63 bytes, a one-byte text
//   (its type/length byte would be the end-of-fields marker 0xC1), a list of
//   more than ipmi_table_entries entries or without its table, a record
//   payload that is empty, too short for its kind or over 255 bytes;
// - for an area or an area offset past 255 units of 8, *length 0;
// - for an image longer than capacity, *length the size it needs.
// After a failure the buffer below capacity holds nothing of use. length may
// be null.
int ipmi_generate(const ipmi_fru* fru, uint8_t* buffer, uint32_t capacity, uint32_t* length);

#endif
