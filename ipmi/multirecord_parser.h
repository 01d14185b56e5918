// Reading the multirecord area: 5-byte record headers, each followed by its
// payload, until the record that carries the end-of-list bit. Every reader
// works on a cursor and the count of bytes left in the image, checks that
// count before it reads, and returns ipmi_ok or ipmi_error.
#ifndef CARDSTAMP_IPMI_MULTIRECORD_PARSER_H
#define CARDSTAMP_IPMI_MULTIRECORD_PARSER_H

#include <cstdint>

#include "ipmi/record.h"

// Reads the records into area's six lists, each stored in its table while the
// table's capacity lasts; records beyond it are counted and skipped. Fails
// when a header or payload would run past the image, and when the image ends
// before a record with the end-of-list bit.
int ipmi_parse_multirecord_area(const uint8_t*& cursor, uint32_t& remaining,
                                ipmi_multirecord_area& area, uint32_t power_supply_capacity,
                                ipmi_power_supply_info* power_supply_table,
                                uint32_t dc_output_capacity, ipmi_dc_output* dc_output_table,
                                uint32_t dc_load_capacity, ipmi_dc_load* dc_load_table,
                                uint32_t management_access_capacity,
                                ipmi_management_access* management_access_table,
                                uint32_t oem_capacity, ipmi_oem_record* oem_table,
                                uint32_t generic_capacity, ipmi_generic_record* generic_table);

// Payload readers. A null record skips the payload after the same bounds test.
// The fixed-size kinds consume their size whatever the header's length says.
int ipmi_parse_power_supply(const uint8_t*& cursor, uint32_t& remaining,
                            ipmi_power_supply_info* record);
int ipmi_parse_dc_output(const uint8_t*& cursor, uint32_t& remaining, ipmi_dc_output* record);
int ipmi_parse_dc_load(const uint8_t*& cursor, uint32_t& remaining, ipmi_dc_load* record);

// The variable-length kinds consume the header's length. A stored management
// access record needs an access type of 1 to 7; a stored OEM record needs room
// for its 3-byte manufacturer id.
int ipmi_parse_management_access(const uint8_t*& cursor, uint32_t& remaining, uint32_t length,
                                 ipmi_management_access* record);
int ipmi_parse_oem(const uint8_t*& cursor, uint32_t& remaining, uint32_t length,
                   ipmi_oem_record* record);
int ipmi_parse_generic(const uint8_t*& cursor, uint32_t& remaining, uint32_t length,
                       ipmi_generic_record* record);

#endif
