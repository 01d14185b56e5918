// The in-memory FRU information record: one info area or multirecord per
// member, every list pointing into a fixed table owned by the caller. All
// numbers are 32-bit in memory whatever width they take in the image.
#ifndef CARDSTAMP_IPMI_RECORD_H
#define CARDSTAMP_IPMI_RECORD_H

#include <cstdint>

// Describes one FRU record as plain aggregates, so the code that parses an image and the code that
// writes one share a single in-memory form. ipmi_fru holds the areas by value, while custom fields
// and multirecords are reached through small list structs whose pointers lead into an ipmi_tables.
// ipmi_parse_context brings the image, the tables and the destination record together for a parse.
// Nothing here allocates or frees, so the tables must outlive the lists that point into them, and
// a copied ipmi_fru shares its entries with the original.
inline constexpr uint32_t ipmi_table_entries = 32;
inline constexpr uint32_t ipmi_field_data_size = 64;
// The length sits in the low six bits of a type/length byte, below the two type bits, so 0x3F = 63
// is the most it can express.
inline constexpr uint32_t ipmi_field_max_length = 63;

enum ipmi_field_type : int32_t {
  IPMI_TYPE_BINARY = 0,
  IPMI_TYPE_BCD = 1,
  IPMI_TYPE_6BIT_ASCII = 2,
  IPMI_TYPE_LANG_SPECIFIC = 3,
};

enum ipmi_chassis_type : uint32_t {
  IPMI_CHASSIS_ERROR = 0,
  IPMI_CHASSIS_OTHER = 1,
  IPMI_CHASSIS_UNKNOWN = 2,
  IPMI_CHASSIS_DESKTOP = 3,
  IPMI_CHASSIS_LOW_PROFILE_DESKTOP = 4,
  IPMI_CHASSIS_PIZZA_BOX = 5,
  IPMI_CHASSIS_MINI_TOWER = 6,
  IPMI_CHASSIS_TOWER = 7,
  IPMI_CHASSIS_PORTABLE = 8,
  IPMI_CHASSIS_LAPTOP = 9,
  IPMI_CHASSIS_NOTEBOOK = 10,
  IPMI_CHASSIS_HAND_HELD = 11,
  IPMI_CHASSIS_DOCKING_STATION = 12,
  IPMI_CHASSIS_ALL_IN_ONE = 13,
  IPMI_CHASSIS_SUB_NOTEBOOK = 14,
  IPMI_CHASSIS_SPACE_SAVING = 15,
  IPMI_CHASSIS_LUNCH_BOX = 16,
  IPMI_CHASSIS_MAIN_SERVER_CHASSIS = 17,
  IPMI_CHASSIS_EXPANSION_CHASSIS = 18,
  IPMI_CHASSIS_SUBCHASSIS = 19,
  IPMI_CHASSIS_BUS_EXPANSION_CHASSIS = 20,
  IPMI_CHASSIS_PERIPHERAL_CHASSIS = 21,
  IPMI_CHASSIS_RAID_CHASSIS = 22,
  IPMI_CHASSIS_RACK_MOUNT_CHASSIS = 23,
};

// Type ids 0xC0 to 0xFF are all OEM records; IPMI_MULTI_OEM is the first.
enum ipmi_multirecord_type : uint32_t {
  IPMI_MULTI_POWER_SUPPLY_INFO = 0,
  IPMI_MULTI_DC_OUTPUT = 1,
  IPMI_MULTI_DC_LOAD = 2,
  IPMI_MULTI_MANAGEMENT_ACCESS = 3,
  IPMI_MULTI_BASE_COMPATIBILITY = 4,
  IPMI_MULTI_EXTENDED_COMPATIBILITY = 5,
  // Matching an OEM record takes type_id >= IPMI_MULTI_OEM; an equality test would catch one of
  // the 64 ids.
  IPMI_MULTI_OEM = 0xC0,
};

enum ipmi_management_access_type : uint32_t {
  MANAGEMENT_ACCESS_SYSTEM_MANAGEMENT_URL = 1,
  MANAGEMENT_ACCESS_SYSTEM_NAME = 2,
  MANAGEMENT_ACCESS_SYSTEM_PING_ADDRESS = 3,
  MANAGEMENT_ACCESS_COMPONENT_MANAGEMENT_URL = 4,
  MANAGEMENT_ACCESS_COMPONENT_NAME = 5,
  MANAGEMENT_ACCESS_COMPONENT_PING_ADDRESS = 6,
  MANAGEMENT_ACCESS_ID = 7,
};

struct ipmi_field {
  int32_t type;       // ipmi_field_type code
  uint32_t length;    // data bytes, 0 to 63
  uint32_t language;  // language code governing the data
  // Holds the bytes as encoded in the image, whatever the type, and length alone says where they
  // end. The longest field leaves one byte over.
  uint8_t data[ipmi_field_data_size];
};

// Loops must stop at num_filled, the count backed by entries; num_found is a separate tally and no
// bound for the array.
struct ipmi_field_list {
  uint32_t num_found;
  uint32_t num_filled;
  ipmi_field* fields;  // num_filled consecutive entries, or null
};

// A zero offset means the area is absent, and the matching member of ipmi_fru then carries no
// meaning.
struct ipmi_common_header {
  uint32_t format_version;
  uint32_t internal_offset;
  uint32_t chassis_offset;
  uint32_t board_offset;
  uint32_t product_offset;
  uint32_t multirecord_offset;
  uint32_t checksum;
};

struct ipmi_internal_area {
  uint32_t format_version;
};

struct ipmi_chassis_area {
  uint32_t format_version;
  uint32_t length;
  // Kept as a plain number because the image byte can hold values with no enumerator in
  // ipmi_chassis_type.
  uint32_t chassis_type;
  ipmi_field part_number;
  ipmi_field serial_number;
  ipmi_field_list custom_fields;
  uint32_t checksum;
};

struct ipmi_board_area {
  uint32_t format_version;
  uint32_t length;
  uint32_t language;
  // The image gives this 24 bits: 0xFFFFFF minutes is about 11,650 days, just under 32 years. One
  // day is 1440.
  uint32_t mfg_date;  // minutes since 1996-01-01 00:00 UTC
  ipmi_field manufacturer;
  ipmi_field product_name;
  ipmi_field serial_number;
  ipmi_field part_number;
  ipmi_field fru_file_id;
  ipmi_field_list custom_fields;
  uint32_t checksum;
};

struct ipmi_product_area {
  uint32_t format_version;
  uint32_t length;
  uint32_t language;
  ipmi_field manufacturer;
  ipmi_field product_name;
  ipmi_field part_model_number;
  ipmi_field version;
  ipmi_field serial_number;
  ipmi_field asset_tag;
  ipmi_field fru_file_id;
  ipmi_field_list custom_fields;
  uint32_t checksum;
};

struct ipmi_multirecord_header {
  uint32_t type_id;
  // For example, 0x82 has bit 7 set for the last record and format version 2 in the low four bits.
  uint32_t rev;  // header byte 1 as read: end-of-list bit and format version
  // Counts the bytes after the header, including fixed leading ones such as the access type or
  // manufacturer id. One byte in the image, so at most 255.
  uint32_t length;
  uint32_t record_checksum;
  uint32_t header_checksum;
};

struct ipmi_power_supply_info {
  ipmi_multirecord_header header;
  // The round-trip test compares raw memory from here to the end of the struct, which works
  // because the members are all uint32_t and leave no padding.
  uint32_t watts;
  uint32_t peak_va;
  uint32_t inrush_current;
  uint32_t inrush_interval_ms;
  uint32_t low_input_voltage_1;
  uint32_t high_input_voltage_1;
  uint32_t low_input_voltage_2;
  uint32_t high_input_voltage_2;
  uint32_t low_input_frequency;
  uint32_t high_input_frequency;
  uint32_t ac_drop_tolerance;
  uint32_t tach_pulses_polarity;
  uint32_t hot_swap_support;
  uint32_t autoswitch;
  uint32_t power_factor_correction;
  uint32_t predictive_fail_support;
  // Shares one 16-bit word with peak_wattage: four bits here, twelve there.
  uint32_t peak_wattage_hold_time;
  uint32_t peak_wattage;
  uint32_t voltage_1;
  uint32_t voltage_2;
  uint32_t combined_wattage;
  uint32_t predictive_fail_tach_threshold;
};

struct ipmi_dc_output {
  ipmi_multirecord_header header;
  uint32_t standby;
  uint32_t output_number;
  // Parsing leaves the 16 image bits zero-extended, so -12 V, stored as -1200, reads back as 64336
  // (0xFB50). Cast to int16_t to recover the sign.
  int32_t nominal_voltage;  // 10 mV units
  uint32_t max_negative_deviation;
  uint32_t max_positive_deviation;
  uint32_t ripple_and_noise;
  uint32_t min_current_draw;
  uint32_t max_current_draw;
};

struct ipmi_dc_load {
  ipmi_multirecord_header header;
  uint32_t output_number;
  int32_t nominal_voltage;  // 10 mV units
  uint32_t max_negative_deviation;
  uint32_t max_positive_deviation;
  uint32_t ripple_and_noise;
  uint32_t min_current_draw;
  uint32_t max_current_draw;
};

struct ipmi_management_access {
  ipmi_multirecord_header header;
  uint32_t access_type;
  // A length of 255 less the access type byte leaves 254 data bytes, so there is room for a zero
  // after the longest text.
  uint8_t data[260];
};

struct ipmi_oem_record {
  ipmi_multirecord_header header;
  uint32_t manufacturer_id;  // 24 bits used
  uint8_t data[256];
};

struct ipmi_generic_record {
  ipmi_multirecord_header header;
  uint8_t data[256];
};

template <class Record>
struct ipmi_multirecord_list {
  uint32_t num_found;
  uint32_t num_filled;
  Record* records;  // first of num_filled consecutive table entries
};

struct ipmi_multirecord_area {
  ipmi_multirecord_list<ipmi_power_supply_info> power_supply;
  ipmi_multirecord_list<ipmi_dc_output> dc_output;
  ipmi_multirecord_list<ipmi_dc_load> dc_load;
  ipmi_multirecord_list<ipmi_management_access> management_access;
  ipmi_multirecord_list<ipmi_oem_record> oem;
  // Takes the records whose type id has no struct of its own here. Because records are split by
  // type, their order across types in the image is not kept.
  ipmi_multirecord_list<ipmi_generic_record> generic;
};

struct ipmi_fru {
  ipmi_common_header common_header;
  ipmi_internal_area internal;
  ipmi_chassis_area chassis;
  ipmi_board_area board;
  ipmi_product_area product;
  ipmi_multirecord_area multirecord;
};

// The storage behind one record's lists: seven fixed tables.
struct ipmi_tables {
  // Chassis, board and product draw on this one table, so 32 is their combined limit.
  ipmi_field custom_fields[ipmi_table_entries];
  ipmi_power_supply_info power_supply[ipmi_table_entries];
  ipmi_dc_output dc_output[ipmi_table_entries];
  ipmi_dc_load dc_load[ipmi_table_entries];
  ipmi_management_access management_access[ipmi_table_entries];
  ipmi_oem_record oem[ipmi_table_entries];
  ipmi_generic_record generic[ipmi_table_entries];
};

// Parsing moves custom_field_table forward, so reusing a context without resetting that pointer
// would start behind the earlier record's fields.
struct ipmi_parse_context {
  const uint8_t* image;
  uint32_t image_size;
  uint32_t custom_field_capacity;
  ipmi_field* custom_field_table;  // next free entry; advanced by parsing
  uint32_t power_supply_capacity;
  ipmi_power_supply_info* power_supply_table;
  uint32_t dc_output_capacity;
  ipmi_dc_output* dc_output_table;
  uint32_t dc_load_capacity;
  ipmi_dc_load* dc_load_table;
  uint32_t management_access_capacity;
  ipmi_management_access* management_access_table;
  uint32_t oem_capacity;
  ipmi_oem_record* oem_table;
  uint32_t generic_capacity;
  ipmi_generic_record* generic_table;
  ipmi_fru* fru;
};

// Library results.
inline constexpr int ipmi_ok = 0;
inline constexpr int ipmi_error = 3;

#endif
