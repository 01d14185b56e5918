// Reading a FRU information image into an ipmi_fru record. Lenient about
// content (no checksum, version or area length is checked) and strict about
// bounds: nothing outside image[0, image_size) is read, whatever the image says.
#ifndef CARDSTAMP_IPMI_PARSER_H
#define CARDSTAMP_IPMI_PARSER_H

#include <cstdint>

#include "ipmi/record.h"

// Zeroes context.fru and fills it from context.image, storing custom fields
// and multirecords in the context's tables. The custom-field cursor advances
// by the fields stored, so a later parse continues behind them; the
// multirecord tables start at their first entry on every parse. Returns
// ipmi_ok when every area the common header names was read, else ipmi_error
// with the record holding what was read up to the failure.
int ipmi_parse(ipmi_parse_context* context);

// The info area readers behind ipmi_parse, each starting at its area's first
// byte with remaining counting the bytes up to the image end. The area's fields
// run up to its end-of-fields marker; the area's length byte does not bound them.
int ipmi_parse_chassis_area(const uint8_t*& cursor, uint32_t& remaining, ipmi_chassis_area& area,
                            ipmi_field*& custom_field_table, uint32_t& custom_field_capacity);
int ipmi_parse_board_area(const uint8_t*& cursor, uint32_t& remaining, ipmi_board_area& area,
                          ipmi_field*& custom_field_table, uint32_t& custom_field_capacity);
int ipmi_parse_product_area(const uint8_t*& cursor, uint32_t& remaining, ipmi_product_area& area,
                            ipmi_field*& custom_field_table, uint32_t& custom_field_capacity);

#endif
