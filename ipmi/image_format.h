// Sizes and marker bytes of the FRU information image that the writer and
// the readers share.
#ifndef CARDSTAMP_IPMI_IMAGE_FORMAT_H
#define CARDSTAMP_IPMI_IMAGE_FORMAT_H

#include <cstdint>

inline constexpr uint32_t ipmi_common_header_size = 8;
inline constexpr uint32_t ipmi_area_unit = 8;  // offsets and area lengths count 8 bytes
inline constexpr uint8_t ipmi_end_of_fields = 0xC1;
inline constexpr uint32_t ipmi_record_header_size = 5;
inline constexpr uint8_t ipmi_end_of_list = 0x80;  // bit 7 of a record header's byte 1
inline constexpr uint32_t ipmi_power_supply_payload_size = 24;
inline constexpr uint32_t ipmi_dc_payload_size = 13;
inline constexpr uint32_t ipmi_management_access_type_size = 1;
inline constexpr uint32_t ipmi_oem_manufacturer_id_size = 3;

#endif
