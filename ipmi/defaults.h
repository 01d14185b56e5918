// Start-up state of the FRU record: the storage wiring, the default record of
// an FMC card and the text-field setter.
#ifndef CARDSTAMP_IPMI_DEFAULTS_H
#define CARDSTAMP_IPMI_DEFAULTS_H

#include <cstdint>

#include "ipmi/record.h"

// Zero-fills the seven tables and points the context at them (capacity 32
// each, cursor at entry 0), at the image to parse and at fru.
void ipmi_wire_context(ipmi_parse_context& context, ipmi_tables& tables, ipmi_fru& fru,
                       const uint8_t* image, uint32_t image_size);

// Zeroes context.fru and gives it the defaults: a board area with the maker's
// texts and the current UTC time as manufacturing date, and six DC output
// records (outputs 0 to 5, all values 0) in context.dc_output_table. Reads the
// clock once. Does nothing without a record; stores no more DC outputs than
// the table's capacity.
void ipmi_set_defaults(ipmi_parse_context& context);

// Stores a zero-terminated text as a language-specific field (type 3,
// language 0) with its terminating zero. Returns ipmi_ok, or ipmi_error with
// the field unchanged for a null text, for a text of 64 or more characters
// and for a text of exactly one character, whose type/length byte would be
// the end-of-fields marker 0xC1. The empty text is stored.
int ipmi_set_string(const char* text, ipmi_field& field);

#endif
