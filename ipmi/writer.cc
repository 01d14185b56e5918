#include "ipmi/writer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "ipmi/checksum.h"
#include "ipmi/field_write.h"

namespace {

constexpr uint32_t common_header_size = 8;
constexpr uint32_t header_internal = 1;
constexpr uint32_t header_chassis = 2;
constexpr uint32_t header_board = 3;
constexpr uint32_t header_product = 4;
constexpr uint32_t header_multirecord = 5;
constexpr uint32_t header_pad = 6;
constexpr uint32_t header_checksum = 7;

constexpr uint32_t area_unit = 8;
constexpr uint32_t max_units = 255;  // offsets and area lengths take one byte
constexpr uint8_t end_of_fields = 0xC1;

constexpr uint32_t record_header_size = 5;
constexpr uint8_t record_format_version = 0x02;
constexpr uint8_t end_of_list = 0x80;
constexpr uint32_t min_payload = 1;    // readers take an empty record as a broken area
constexpr uint32_t max_payload = 255;  // the payload length takes one byte
constexpr uint32_t power_supply_payload = 24;
constexpr uint32_t dc_payload = 13;
constexpr uint32_t management_prefix = 1;  // the access type byte
constexpr uint32_t oem_prefix = 3;         // the manufacturer id

static_assert(sizeof(ipmi_generic_record::data) >= max_payload);
static_assert(sizeof(ipmi_management_access::data) >= max_payload - management_prefix);
static_assert(sizeof(ipmi_oem_record::data) >= max_payload - oem_prefix);

// The image under construction. Every byte is counted but only the bytes
// below the capacity are stored, so a record too large for the buffer is
// measured without a single write past its end.
class image_writer {
 public:
  image_writer(uint8_t* buffer, uint32_t capacity) : buffer_(buffer), capacity_(capacity) {}

  uint32_t position() const { return position_; }
  bool fits() const { return position_ <= capacity_; }
  bool representable() const { return representable_; }

  void put_at(uint32_t offset, uint32_t value) {
    if (offset < capacity_) {
      buffer_[offset] = static_cast<uint8_t>(value);
    }
  }
  void put(uint32_t value) {
    put_at(position_, value);
    ++position_;
  }
  void put16(uint32_t value) {
    put(value);
    put(value >> 8);
  }
  void put24(uint32_t value) {
    put16(value);
    put(value >> 16);
  }
  void put_bytes(const uint8_t* bytes, uint32_t count) {
    if (stored(position_, count)) {
      std::memcpy(buffer_ + position_, bytes, count);
    }
    position_ += count;
  }
  void put_field(const ipmi_field& field) {
    if (stored(position_, 1 + field.length)) {
      ipmi_put_field(buffer_, position_, field);
    } else {
      position_ += 1 + field.length;
    }
  }
  // An offset or length in units of 8, which must fit its byte.
  void put_units_at(uint32_t offset, uint32_t bytes) {
    representable_ = representable_ && bytes / area_unit <= max_units;
    put_at(offset, bytes / area_unit);
  }
  // The zero checksum of bytes already written. Bytes past the capacity were
  // never stored; such an image fails, so its checksums do not matter.
  uint8_t checksum(uint32_t offset, uint32_t count) const {
    return stored(offset, count) ? static_cast<uint8_t>(ipmi_checksum(buffer_, offset, count))
                                 : 0;
  }

 private:
  bool stored(uint32_t offset, uint32_t count) const {
    return count <= capacity_ && offset <= capacity_ - count;
  }

  uint8_t* buffer_;
  uint32_t capacity_;
  uint32_t position_ = common_header_size;
  bool representable_ = true;
};

// --- What the format can hold -----------------------------------------------

bool field_writable(const ipmi_field& field) {
  if (field.type < IPMI_TYPE_BINARY || field.type > IPMI_TYPE_LANG_SPECIFIC ||
      field.length > ipmi_field_max_length) {
    return false;
  }
  // Its type/length byte would be 0xC1, the end-of-fields marker.
  return !(field.type == IPMI_TYPE_LANG_SPECIFIC && field.length == 1);
}

template <class Entry>
std::span<const Entry> entries(const Entry* first, uint32_t num_filled) {
  return {first, num_filled};
}

template <class Entry>
bool table_sound(const Entry* first, uint32_t num_filled) {
  return num_filled <= ipmi_table_entries && (num_filled == 0 || first != nullptr);
}

std::array<const ipmi_field*, 2> fixed_fields(const ipmi_chassis_area& area) {
  return {&area.part_number, &area.serial_number};
}

std::array<const ipmi_field*, 5> fixed_fields(const ipmi_board_area& area) {
  return {&area.manufacturer, &area.product_name, &area.serial_number, &area.part_number,
          &area.fru_file_id};
}

std::array<const ipmi_field*, 7> fixed_fields(const ipmi_product_area& area) {
  return {&area.manufacturer, &area.product_name, &area.part_model_number, &area.version,
          &area.serial_number,  &area.asset_tag,    &area.fru_file_id};
}

template <class Area>
bool area_writable(const Area& area) {
  const ipmi_field_list& custom = area.custom_fields;
  const auto fixed = fixed_fields(area);
  return std::all_of(fixed.begin(), fixed.end(),
                     [](const ipmi_field* field) { return field_writable(*field); }) &&
         table_sound(custom.fields, custom.num_filled) &&
         std::ranges::all_of(entries(custom.fields, custom.num_filled), field_writable);
}

// A variable payload must not be empty, must hold the members its kind writes
// before data and must fit its length byte; data holds the rest.
bool payload_sound(uint32_t length, uint32_t prefix) {
  return length >= std::max(prefix, min_payload) && length <= max_payload;
}
bool payload_sound(const ipmi_generic_record& record) {
  return payload_sound(record.header.length, 0);
}
bool payload_sound(const ipmi_management_access& record) {
  return payload_sound(record.header.length, management_prefix);
}
bool payload_sound(const ipmi_oem_record& record) {
  return payload_sound(record.header.length, oem_prefix);
}
template <class Record>
bool payload_sound(const Record&) {
  return true;  // a fixed payload
}

template <class Record>
bool records_writable(const ipmi_multirecord_list<Record>& list) {
  return table_sound(list.records, list.num_filled) &&
         std::ranges::all_of(entries(list.records, list.num_filled),
                             [](const Record& record) { return payload_sound(record); });
}

bool multirecord_writable(const ipmi_multirecord_area& area) {
  return records_writable(area.power_supply) && records_writable(area.dc_output) &&
         records_writable(area.dc_load) && records_writable(area.generic) &&
         records_writable(area.management_access) && records_writable(area.oem);
}

bool fru_writable(const ipmi_fru& fru) {
  const ipmi_common_header& header = fru.common_header;
  return (header.chassis_offset == 0 || area_writable(fru.chassis)) &&
         (header.board_offset == 0 || area_writable(fru.board)) &&
         (header.product_offset == 0 || area_writable(fru.product)) &&
         (header.multirecord_offset == 0 || multirecord_writable(fru.multirecord));
}

// --- Info areas --------------------------------------------------------------

// Every area ends on a multiple of 8, so the next one starts where it ends.
uint32_t begin_area(image_writer& image, uint32_t header_byte, uint32_t format_version,
                    uint32_t third_byte) {
  const uint32_t start = image.position();
  image.put_units_at(header_byte, start);
  image.put(format_version);
  image.put(0);  // the area length, known at the end
  image.put(third_byte);
  return start;
}

template <class Area>
void put_fields_and_close(image_writer& image, uint32_t start, const Area& area) {
  for (const ipmi_field* field : fixed_fields(area)) {
    image.put_field(*field);
  }
  const ipmi_field_list& custom = area.custom_fields;
  for (const ipmi_field& field : entries(custom.fields, custom.num_filled)) {
    image.put_field(field);
  }
  image.put(end_of_fields);
  while (image.position() % area_unit != area_unit - 1) {
    image.put(0);
  }
  // The length byte goes in before the checksum, which covers it.
  image.put_units_at(start + 1, image.position() + 1 - start);
  image.put(image.checksum(start, image.position() - start));
}

void put_chassis_area(image_writer& image, const ipmi_chassis_area& area) {
  const uint32_t start = begin_area(image, header_chassis, area.format_version, area.chassis_type);
  put_fields_and_close(image, start, area);
}

void put_board_area(image_writer& image, const ipmi_board_area& area) {
  const uint32_t start = begin_area(image, header_board, area.format_version, area.language);
  image.put24(area.mfg_date);
  put_fields_and_close(image, start, area);
}

void put_product_area(image_writer& image, const ipmi_product_area& area) {
  const uint32_t start = begin_area(image, header_product, area.format_version, area.language);
  put_fields_and_close(image, start, area);
}

// --- Multirecord area --------------------------------------------------------

uint32_t payload_length(const ipmi_power_supply_info&) { return power_supply_payload; }
uint32_t payload_length(const ipmi_dc_output&) { return dc_payload; }
uint32_t payload_length(const ipmi_dc_load&) { return dc_payload; }
uint32_t payload_length(const ipmi_generic_record& record) { return record.header.length; }
uint32_t payload_length(const ipmi_management_access& record) { return record.header.length; }
uint32_t payload_length(const ipmi_oem_record& record) { return record.header.length; }

void put_payload(image_writer& image, const ipmi_power_supply_info& record) {
  image.put16(record.watts);
  image.put16(record.peak_va);
  image.put(record.inrush_current);
  image.put(record.inrush_interval_ms);
  image.put16(record.low_input_voltage_1);
  image.put16(record.high_input_voltage_1);
  image.put16(record.low_input_voltage_2);
  image.put16(record.high_input_voltage_2);
  image.put(record.low_input_frequency);
  image.put(record.high_input_frequency);
  image.put(record.ac_drop_tolerance);
  image.put(((((record.tach_pulses_polarity * 2 + record.hot_swap_support) * 2 +
               record.autoswitch) * 2 + record.power_factor_correction) * 2) +
            record.predictive_fail_support);
  image.put(record.peak_wattage);
  image.put((record.peak_wattage >> 8) | (record.peak_wattage_hold_time << 4));
  image.put((record.voltage_1 << 4) | record.voltage_2);
  image.put16(record.combined_wattage);
  image.put(record.predictive_fail_tach_threshold);
}

template <class Record>
void put_dc_values(image_writer& image, const Record& record) {
  image.put16(static_cast<uint32_t>(record.nominal_voltage));
  image.put16(record.max_negative_deviation);
  image.put16(record.max_positive_deviation);
  image.put16(record.ripple_and_noise);
  image.put16(record.min_current_draw);
  image.put16(record.max_current_draw);
}

void put_payload(image_writer& image, const ipmi_dc_output& record) {
  image.put(((record.standby & 1u) << 7) | (record.output_number & 0x0Fu));
  put_dc_values(image, record);
}

void put_payload(image_writer& image, const ipmi_dc_load& record) {
  image.put(record.output_number);
  put_dc_values(image, record);
}

void put_payload(image_writer& image, const ipmi_generic_record& record) {
  image.put_bytes(record.data, record.header.length);
}

void put_payload(image_writer& image, const ipmi_management_access& record) {
  image.put(record.access_type);
  image.put_bytes(record.data, record.header.length - management_prefix);
}

void put_payload(image_writer& image, const ipmi_oem_record& record) {
  image.put24(record.manufacturer_id);
  image.put_bytes(record.data, record.header.length - oem_prefix);
}

template <class Record>
void put_records(image_writer& image, const ipmi_multirecord_list<Record>& list,
                 uint32_t& last_start) {
  for (const Record& record : entries(list.records, list.num_filled)) {
    const uint32_t start = image.position();
    const uint32_t length = payload_length(record);
    image.put(record.header.type_id);
    image.put(record_format_version);
    image.put(length);
    image.put(0);  // the two checksums, known after the payload
    image.put(0);
    put_payload(image, record);
    image.put_at(start + 3, image.checksum(start + record_header_size, length));
    image.put_at(start + 4, image.checksum(start, 4));
    last_start = start;
  }
}

uint32_t record_count(const ipmi_multirecord_area& area) {
  return area.power_supply.num_filled + area.dc_output.num_filled + area.dc_load.num_filled +
         area.generic.num_filled + area.management_access.num_filled + area.oem.num_filled;
}

// An area without records is left out of the common header: a reader that
// follows the offset would find no record where the list must start.
void put_multirecord_area(image_writer& image, const ipmi_multirecord_area& area) {
  if (record_count(area) == 0) {
    return;
  }
  image.put_units_at(header_multirecord, image.position());
  uint32_t last_start = 0;
  put_records(image, area.power_supply, last_start);
  put_records(image, area.dc_output, last_start);
  put_records(image, area.dc_load, last_start);
  put_records(image, area.generic, last_start);
  put_records(image, area.management_access, last_start);
  put_records(image, area.oem, last_start);
  image.put_at(last_start + 1, record_format_version | end_of_list);
  image.put_at(last_start + 4, image.checksum(last_start, 4));
}

}  // namespace

int ipmi_generate(const ipmi_fru* fru, uint8_t* buffer, uint32_t capacity, uint32_t* length) {
  if (fru == nullptr) {
    return ipmi_error;
  }
  if (length != nullptr) {
    *length = 0;
  }
  if (!fru_writable(*fru)) {
    return ipmi_error;
  }

  image_writer image(buffer, capacity);
  const ipmi_common_header& header = fru->common_header;
  image.put_at(0, header.format_version);
  if (header.internal_offset != 0) {
    image.put_at(header_internal, 0);  // the area itself is never written
  }
  if (header.chassis_offset != 0) {
    put_chassis_area(image, fru->chassis);
  }
  if (header.board_offset != 0) {
    put_board_area(image, fru->board);
  }
  if (header.product_offset != 0) {
    put_product_area(image, fru->product);
  }
  if (header.multirecord_offset != 0) {
    put_multirecord_area(image, fru->multirecord);
  }
  image.put_at(header_pad, 0);
  image.put_at(header_checksum, image.checksum(0, header_checksum));

  if (!image.representable()) {
    return ipmi_error;
  }
  if (length != nullptr) {
    *length = image.position();
  }
  return image.fits() ? ipmi_ok : ipmi_error;
}
