#include "ipmi/parser.h"

#include <initializer_list>

#include "ipmi/field_read.h"
#include "ipmi/image_format.h"
#include "ipmi/multirecord_parser.h"

namespace {

// The smallest areas: the area header, one byte for each fixed field, the
// marker and the checksum.
constexpr uint32_t chassis_header_size = 3;
constexpr uint32_t board_header_size = 6;  // with the manufacturing date
constexpr uint32_t product_header_size = 3;
constexpr uint32_t chassis_minimum = chassis_header_size + 2 + 2;
constexpr uint32_t board_minimum = board_header_size + 5 + 2;
constexpr uint32_t product_minimum = product_header_size + 7 + 2;

struct fixed_field {
  ipmi_field* field;
  uint32_t language;
};

// Reads the fixed fields in order. A marker in a field's place leaves that
// field and all after it empty, since the marker is not consumed.
int read_fixed_fields(const uint8_t*& cursor, uint32_t& remaining,
                      std::initializer_list<fixed_field> fields) {
  bool end = false;
  for (const fixed_field& fixed : fields) {
    if (ipmi_get_field(cursor, remaining, fixed.language, fixed.field, end) != ipmi_ok) {
      return ipmi_error;
    }
  }
  return ipmi_ok;
}

// The area's last byte, when its length is known and the byte is in the image.
uint32_t area_checksum(const uint8_t* start, uint32_t remaining_at_start, uint32_t length) {
  return length != 0 && length - 1 < remaining_at_start ? start[length - 1] : 0;
}

// Places the cursor at an area the header names; false when the offset lies
// outside the image.
bool seek(const uint8_t* image, uint32_t image_size, uint32_t offset, const uint8_t*& cursor,
          uint32_t& remaining) {
  if (offset >= image_size) {
    return false;
  }
  cursor = image + offset;
  remaining = image_size - offset;
  return true;
}

}  // namespace

int ipmi_parse_chassis_area(const uint8_t*& cursor, uint32_t& remaining, ipmi_chassis_area& area,
                            ipmi_field*& custom_field_table, uint32_t& custom_field_capacity) {
  if (remaining < chassis_minimum) {
    return ipmi_error;
  }
  const uint8_t* const start = cursor;
  const uint32_t remaining_at_start = remaining;
  area.format_version = start[0];
  area.length = start[1] * ipmi_area_unit;
  area.chassis_type = start[2];
  cursor += chassis_header_size;
  remaining -= chassis_header_size;
  if (read_fixed_fields(cursor, remaining, {{&area.part_number, 0}, {&area.serial_number, 0}}) !=
          ipmi_ok ||
      ipmi_get_custom_fields(cursor, remaining, area.custom_fields, 0, custom_field_table,
                             custom_field_capacity) != ipmi_ok) {
    return ipmi_error;
  }
  area.checksum = area_checksum(start, remaining_at_start, area.length);
  return ipmi_ok;
}

int ipmi_parse_board_area(const uint8_t*& cursor, uint32_t& remaining, ipmi_board_area& area,
                          ipmi_field*& custom_field_table, uint32_t& custom_field_capacity) {
  if (remaining < board_minimum) {
    return ipmi_error;
  }
  const uint8_t* const start = cursor;
  const uint32_t remaining_at_start = remaining;
  area.format_version = start[0];
  area.length = start[1] * ipmi_area_unit;
  area.language = start[2];
  area.mfg_date = start[3] | uint32_t{start[4]} << 8 | uint32_t{start[5]} << 16;
  cursor += board_header_size;
  remaining -= board_header_size;
  const uint32_t language = area.language;
  if (read_fixed_fields(cursor, remaining,
                        {{&area.manufacturer, language},
                         {&area.product_name, language},
                         {&area.serial_number, 0},
                         {&area.part_number, language},
                         {&area.fru_file_id, 0}}) != ipmi_ok ||
      ipmi_get_custom_fields(cursor, remaining, area.custom_fields, language, custom_field_table,
                             custom_field_capacity) != ipmi_ok) {
    return ipmi_error;
  }
  area.checksum = area_checksum(start, remaining_at_start, area.length);
  return ipmi_ok;
}

int ipmi_parse_product_area(const uint8_t*& cursor, uint32_t& remaining, ipmi_product_area& area,
                            ipmi_field*& custom_field_table, uint32_t& custom_field_capacity) {
  if (remaining < product_minimum) {
    return ipmi_error;
  }
  const uint8_t* const start = cursor;
  const uint32_t remaining_at_start = remaining;
  area.format_version = start[0];
  area.length = start[1] * ipmi_area_unit;
  area.language = start[2];
  cursor += product_header_size;
  remaining -= product_header_size;
  const uint32_t language = area.language;
  if (read_fixed_fields(cursor, remaining,
                        {{&area.manufacturer, language},
                         {&area.product_name, language},
                         {&area.part_model_number, language},
                         {&area.version, language},
                         {&area.serial_number, 0},
                         {&area.asset_tag, language},
                         {&area.fru_file_id, 0}}) != ipmi_ok ||
      ipmi_get_custom_fields(cursor, remaining, area.custom_fields, language, custom_field_table,
                             custom_field_capacity) != ipmi_ok) {
    return ipmi_error;
  }
  area.checksum = area_checksum(start, remaining_at_start, area.length);
  return ipmi_ok;
}

int ipmi_parse(ipmi_parse_context* context) {
  if (context == nullptr || context->fru == nullptr || context->image == nullptr ||
      context->image_size < ipmi_common_header_size) {
    return ipmi_error;
  }
  ipmi_fru& fru = *context->fru;
  fru = ipmi_fru{};
  const uint8_t* const image = context->image;
  const uint32_t image_size = context->image_size;

  ipmi_common_header& header = fru.common_header;
  header.format_version = image[0];
  header.internal_offset = image[1] * ipmi_area_unit;
  header.chassis_offset = image[2] * ipmi_area_unit;
  header.board_offset = image[3] * ipmi_area_unit;
  header.product_offset = image[4] * ipmi_area_unit;
  header.multirecord_offset = image[5] * ipmi_area_unit;
  header.checksum = image[7];

  const uint8_t* cursor = nullptr;
  uint32_t remaining = 0;
  ipmi_field*& custom_table = context->custom_field_table;
  uint32_t& custom_capacity = context->custom_field_capacity;
  if (header.chassis_offset != 0 &&
      (!seek(image, image_size, header.chassis_offset, cursor, remaining) ||
       ipmi_parse_chassis_area(cursor, remaining, fru.chassis, custom_table, custom_capacity) !=
           ipmi_ok)) {
    return ipmi_error;
  }
  if (header.board_offset != 0 &&
      (!seek(image, image_size, header.board_offset, cursor, remaining) ||
       ipmi_parse_board_area(cursor, remaining, fru.board, custom_table, custom_capacity) !=
           ipmi_ok)) {
    return ipmi_error;
  }
  if (header.product_offset != 0 &&
      (!seek(image, image_size, header.product_offset, cursor, remaining) ||
       ipmi_parse_product_area(cursor, remaining, fru.product, custom_table, custom_capacity) !=
           ipmi_ok)) {
    return ipmi_error;
  }
  if (header.multirecord_offset != 0 &&
      (!seek(image, image_size, header.multirecord_offset, cursor, remaining) ||
       ipmi_parse_multirecord_area(
           cursor, remaining, fru.multirecord, context->power_supply_capacity,
           context->power_supply_table, context->dc_output_capacity, context->dc_output_table,
           context->dc_load_capacity, context->dc_load_table, context->management_access_capacity,
           context->management_access_table, context->oem_capacity, context->oem_table,
           context->generic_capacity, context->generic_table) != ipmi_ok)) {
    return ipmi_error;
  }
  return ipmi_ok;
}
