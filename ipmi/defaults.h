// Start-up state of the FRU record: the storage wiring and the default record
// of an FMC card.
#ifndef CARDSTAMP_IPMI_DEFAULTS_H
#define CARDSTAMP_IPMI_DEFAULTS_H

#include <cstdint>

#include "ipmi/clock.h"
#include "ipmi/record.h"

// Zero-fills the seven tables and points the context at them (capacity 32
// each, cursor at entry 0), at the image to parse and at fru.
void ipmi_wire_context(ipmi_parse_context& context, ipmi_tables& tables, ipmi_fru& fru,
                       const uint8_t* image, uint32_t image_size);

// Zeroes context.fru and gives it the defaults: a board area with the maker's
// texts and manufactured_at as manufacturing date, and six DC output records
// (outputs 0 to 5, all values 0) in context.dc_output_table. Does nothing
// without a record; stores no more DC outputs than the table's capacity.
void ipmi_set_defaults_at(ipmi_parse_context& context, const ipmi_system_time& manufactured_at);

// The defaults with the current UTC time as manufacturing date; reads the
// clock once.
void ipmi_set_defaults(ipmi_parse_context& context);

#endif
