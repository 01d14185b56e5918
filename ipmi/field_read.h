// Reading type/length-coded fields out of an info area. Both readers work on
// a cursor into the image and the count of bytes left behind it, and never
// look beyond those bytes.
#ifndef CARDSTAMP_IPMI_FIELD_READ_H
#define CARDSTAMP_IPMI_FIELD_READ_H

#include <cstdint>

#include "ipmi/image_format.h"
#include "ipmi/record.h"

// Reads one field into field (or skips it when field is null), tagging it with
// language, and leaves end as it was. At an end-of-fields marker it sets end
// and consumes nothing; with no byte left it sets end to false and consumes
// nothing.
// Returns ipmi_error when the field's length runs past the image; its
// type/length byte is consumed then.
int ipmi_get_field(const uint8_t*& cursor, uint32_t& remaining, uint32_t language,
                   ipmi_field* field, bool& end);

// Reads custom fields up to and including the end-of-fields marker, storing
// them at table_cursor while table_capacity lasts and counting the rest.
// Stored entries are consecutive; the table cursor and capacity advance by the
// number stored. Returns ipmi_error for a field running past the image and for
// an image that ends before the marker.
int ipmi_get_custom_fields(const uint8_t*& cursor, uint32_t& remaining, ipmi_field_list& list,
                           uint32_t language, ipmi_field*& table_cursor, uint32_t& table_capacity);

#endif
