/*
 * Prepares a record before it is parsed into, shown or written. ipmi_wire_context comes first: it
 * ties the context to the caller's tables, image and record. ipmi_set_defaults_at then fills the
 * record through the context, and ipmi_set_defaults does the same with the current time.
 */
#include "ipmi/defaults.h"

#include <algorithm>
#include <cstring>

#include "ipmi/field_write.h"

namespace {

constexpr uint32_t default_dc_outputs = 6;

}  // namespace

// Only addresses are stored, so tables, fru and image must outlive the use of context; fru itself
// is left as it was.
void ipmi_wire_context(ipmi_parse_context& context, ipmi_tables& tables, ipmi_fru& fru,
                       const uint8_t* image, uint32_t image_size) {
  std::memset(&tables, 0, sizeof tables);
  context.image = image;
  context.image_size = image_size;
  context.custom_field_capacity = ipmi_table_entries;
  context.custom_field_table = tables.custom_fields;
  context.power_supply_capacity = ipmi_table_entries;
  context.power_supply_table = tables.power_supply;
  context.dc_output_capacity = ipmi_table_entries;
  context.dc_output_table = tables.dc_output;
  context.dc_load_capacity = ipmi_table_entries;
  context.dc_load_table = tables.dc_load;
  context.management_access_capacity = ipmi_table_entries;
  context.management_access_table = tables.management_access;
  context.oem_capacity = ipmi_table_entries;
  context.oem_table = tables.oem;
  context.generic_capacity = ipmi_table_entries;
  context.generic_table = tables.generic;
  context.fru = &fru;
}

void ipmi_set_defaults_at(ipmi_parse_context& context, const ipmi_system_time& manufactured_at) {
  if (context.fru == nullptr) {
    return;
  }
  ipmi_fru& fru = *context.fru;
  fru = ipmi_fru{};

  uint32_t minutes = 0;
  ipmi_minutes_since_1996(manufactured_at, minutes);

  // ipmi_dump takes a nonzero offset to mean that the area is present; the two 1s act as such
  // switches, not as positions.
  fru.common_header.format_version = 1;
  fru.common_header.board_offset = 1;
  fru.common_header.multirecord_offset = 1;

  ipmi_board_area& board = fru.board;
  board.format_version = 1;
  board.language = 0;
  board.mfg_date = minutes;
  ipmi_set_string("QVR", board.manufacturer);
  ipmi_set_string("TORK_DUT", board.product_name);
  ipmi_set_string("0000000000000000", board.serial_number);
  ipmi_set_string("0000000000000000", board.part_number);
  board.fru_file_id.type = IPMI_TYPE_BINARY;  // the empty binary field, byte 0x00

  if (context.dc_output_table == nullptr) {
    return;
  }
  // A capacity of 4 gives outputs 0 to 3.
  const uint32_t outputs = std::min(default_dc_outputs, context.dc_output_capacity);
  for (uint32_t i = 0; i < outputs; ++i) {
    ipmi_dc_output& output = context.dc_output_table[i];
    // Clears whatever an earlier use left in the entry.
    output = ipmi_dc_output{};
    output.header.type_id = IPMI_MULTI_DC_OUTPUT;
    output.output_number = i;
  }
  // The record points into the context's table, so the table must outlive it; num_found stays 0.
  fru.multirecord.dc_output.records = context.dc_output_table;
  fru.multirecord.dc_output.num_filled = outputs;
}

void ipmi_set_defaults(ipmi_parse_context& context) {
  ipmi_set_defaults_at(context, ipmi_current_utc_time());
}
