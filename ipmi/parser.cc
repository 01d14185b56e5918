#include "ipmi/parser.h"

#include <span>

#include "ipmi/field_read.h"
#include "ipmi/image_format.h"
#include "ipmi/multirecord_parser.h"

namespace {

// A number of an area header, least significant byte first.
template <typename area_type>
struct header_number {
  uint32_t area_type::*member;
  uint32_t offset;
  uint32_t width;
};

// Serial numbers and file ids are always in language 0 (English); the other
// fixed fields are in the area's language.
enum class field_language { area, english };

template <typename area_type>
struct fixed_field {
  ipmi_field area_type::*member;
  field_language language;
};

// What tells the info areas apart. Every header starts with the format
// version and the length byte; the numbers after them, up to header_size,
// differ, and so do the fixed fields. language is the header number that the
// custom fields and the area-language fields take; the chassis area has none
// (null), so all its fields are in language 0.
template <typename area_type>
struct info_area_layout {
  uint32_t header_size;
  std::span<const header_number<area_type>> header;
  uint32_t area_type::*language;
  std::span<const fixed_field<area_type>> fields;
};

constexpr header_number<ipmi_chassis_area> chassis_header[] = {
    {&ipmi_chassis_area::chassis_type, 2, 1}};
constexpr fixed_field<ipmi_chassis_area> chassis_fields[] = {
    {&ipmi_chassis_area::part_number, field_language::english},
    {&ipmi_chassis_area::serial_number, field_language::english}};
constexpr info_area_layout<ipmi_chassis_area> chassis_layout{3, chassis_header, nullptr,
                                                             chassis_fields};

constexpr header_number<ipmi_board_area> board_header[] = {{&ipmi_board_area::language, 2, 1},
                                                           {&ipmi_board_area::mfg_date, 3, 3}};
constexpr fixed_field<ipmi_board_area> board_fields[] = {
    {&ipmi_board_area::manufacturer, field_language::area},
    {&ipmi_board_area::product_name, field_language::area},
    {&ipmi_board_area::serial_number, field_language::english},
    {&ipmi_board_area::part_number, field_language::area},
    {&ipmi_board_area::fru_file_id, field_language::english}};
constexpr info_area_layout<ipmi_board_area> board_layout{6, board_header,
                                                         &ipmi_board_area::language, board_fields};

constexpr header_number<ipmi_product_area> product_header[] = {
    {&ipmi_product_area::language, 2, 1}};
constexpr fixed_field<ipmi_product_area> product_fields[] = {
    {&ipmi_product_area::manufacturer, field_language::area},
    {&ipmi_product_area::product_name, field_language::area},
    {&ipmi_product_area::part_model_number, field_language::area},
    {&ipmi_product_area::version, field_language::area},
    {&ipmi_product_area::serial_number, field_language::english},
    {&ipmi_product_area::asset_tag, field_language::area},
    {&ipmi_product_area::fru_file_id, field_language::english}};
constexpr info_area_layout<ipmi_product_area> product_layout{
    3, product_header, &ipmi_product_area::language, product_fields};

// A header number is read once the whole header is known to be in the image,
// so it must lie inside the header, and fit 32 bits.
template <typename area_type>
constexpr bool header_numbers_fit(const info_area_layout<area_type>& layout) {
  for (const header_number<area_type>& number : layout.header) {
    if (number.width > 4 || number.offset + number.width > layout.header_size) {
      return false;
    }
  }
  return true;
}
static_assert(header_numbers_fit(chassis_layout));
static_assert(header_numbers_fit(board_layout));
static_assert(header_numbers_fit(product_layout));

// The area's last byte, when its length is known and the byte is in the image.
uint32_t area_checksum(const uint8_t* start, uint32_t remaining_at_start, uint32_t length) {
  return length != 0 && length - 1 < remaining_at_start ? start[length - 1] : 0;
}

template <typename area_type>
int read_info_area(const info_area_layout<area_type>& layout, const uint8_t*& cursor,
                   uint32_t& remaining, area_type& area, ipmi_field*& custom_field_table,
                   uint32_t& custom_field_capacity) {
  // The smallest area: its header, one byte for each fixed field, the marker
  // and the checksum.
  if (remaining < layout.header_size + layout.fields.size() + 2) {
    return ipmi_error;
  }
  const uint8_t* const start = cursor;
  const uint32_t remaining_at_start = remaining;
  area.format_version = start[0];
  area.length = start[1] * ipmi_area_unit;
  for (const header_number<area_type>& number : layout.header) {
    uint32_t value = 0;
    for (uint32_t i = 0; i < number.width; ++i) {
      value |= uint32_t{start[number.offset + i]} << (8 * i);
    }
    area.*number.member = value;
  }
  cursor += layout.header_size;
  remaining -= layout.header_size;

  const uint32_t language = layout.language != nullptr ? area.*layout.language : 0;
  // A marker in a field's place leaves that field and all after it empty,
  // since the marker is not consumed.
  bool end = false;
  for (const fixed_field<area_type>& fixed : layout.fields) {
    if (ipmi_get_field(cursor, remaining, fixed.language == field_language::area ? language : 0,
                       &(area.*fixed.member), end) != ipmi_ok) {
      return ipmi_error;
    }
  }
  if (ipmi_get_custom_fields(cursor, remaining, area.custom_fields, language, custom_field_table,
                             custom_field_capacity) != ipmi_ok) {
    return ipmi_error;
  }
  area.checksum = area_checksum(start, remaining_at_start, area.length);
  return ipmi_ok;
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
  return read_info_area(chassis_layout, cursor, remaining, area, custom_field_table,
                        custom_field_capacity);
}

int ipmi_parse_board_area(const uint8_t*& cursor, uint32_t& remaining, ipmi_board_area& area,
                          ipmi_field*& custom_field_table, uint32_t& custom_field_capacity) {
  return read_info_area(board_layout, cursor, remaining, area, custom_field_table,
                        custom_field_capacity);
}

int ipmi_parse_product_area(const uint8_t*& cursor, uint32_t& remaining, ipmi_product_area& area,
                            ipmi_field*& custom_field_table, uint32_t& custom_field_capacity) {
  return read_info_area(product_layout, cursor, remaining, area, custom_field_table,
                        custom_field_capacity);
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
