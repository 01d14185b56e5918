#include "ipmi/writer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "ipmi/checksum.h"
#include "ipmi/field_write.h"
#include "ipmi/image_format.h"

namespace {

constexpr uint32_t header_internal = 1;
constexpr uint32_t header_chassis = 2;
constexpr uint32_t header_board = 3;
constexpr uint32_t header_product = 4;
constexpr uint32_t header_multirecord = 5;
constexpr uint32_t header_pad = 6;
constexpr uint32_t header_checksum = 7;

constexpr uint32_t max_units = 255;  // offsets and area lengths take one byte

constexpr uint8_t record_format_version = 0x02;
constexpr uint32_t min_payload = 1;    // readers take an empty record as a broken area
constexpr uint32_t max_payload = 255;  // the payload length takes one byte

static_assert(sizeof(ipmi_generic_record::data) >= max_payload);
static_assert(sizeof(ipmi_management_access::data) >=
              max_payload - ipmi_management_access_type_size);
static_assert(sizeof(ipmi_oem_record::data) >= max_payload - ipmi_oem_manufacturer_id_size);

// The sum modulo 256 of count bytes; ipmi_checksum gives 256 minus it.
uint8_t byte_sum(const uint8_t* bytes, uint32_t count) {
  return static_cast<uint8_t>(-ipmi_checksum(bytes, 0, count));
}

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
    representable_ = representable_ && bytes / ipmi_area_unit <= max_units;
    put_at(offset, bytes / ipmi_area_unit);
  }
  // The zero checksum of bytes already stored. Past the capacity it is 0:
  // such an image fails anyway.
  uint8_t checksum(uint32_t offset, uint32_t count) const {
    return stored(offset, count) ? static_cast<uint8_t>(ipmi_checksum(buffer_, offset, count)) : 0;
  }

 private:
  bool stored(uint32_t offset, uint32_t count) const {
    return count <= capacity_ && offset <= capacity_ - count;
  }

  uint8_t* buffer_;
  uint32_t capacity_;
  uint32_t position_ = ipmi_common_header_size;
  bool representable_ = true;
};

uint8_t zero_checksum(uint8_t sum) { return static_cast<uint8_t>(0u - sum); }

// Numbers go out least significant byte first.
template <class Sink>
void put16(Sink& sink, uint32_t value) {
  sink.put(value);
  sink.put(value >> 8);
}

template <class Sink>
void put24(Sink& sink, uint32_t value) {
  put16(sink, value);
  sink.put(value >> 16);
}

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
  return {&area.manufacturer,  &area.product_name, &area.part_model_number, &area.version,
          &area.serial_number, &area.asset_tag,    &area.fru_file_id};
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
  return payload_sound(record.header.length, ipmi_management_access_type_size);
}
bool payload_sound(const ipmi_oem_record& record) {
  return payload_sound(record.header.length, ipmi_oem_manufacturer_id_size);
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
  image.put(ipmi_end_of_fields);
  while (image.position() % ipmi_area_unit != ipmi_area_unit - 1) {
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
  put24(image, area.mfg_date);
  put_fields_and_close(image, start, area);
}

void put_product_area(image_writer& image, const ipmi_product_area& area) {
  const uint32_t start = begin_area(image, header_product, area.format_version, area.language);
  put_fields_and_close(image, start, area);
}

// --- Multirecord area --------------------------------------------------------

// A record payload, assembled and summed before it is appended, so that its
// checksum is known when the record header goes out. Checked records fit it.
class payload_builder {
 public:
  const uint8_t* data() const { return bytes_.data(); }
  uint32_t size() const { return size_; }
  uint8_t sum() const { return sum_; }
  void put(uint32_t value) {
    bytes_[size_++] = static_cast<uint8_t>(value);
    sum_ = static_cast<uint8_t>(sum_ + value);
  }
  void put_bytes(const uint8_t* bytes, uint32_t count) {
    std::memcpy(bytes_.data() + size_, bytes, count);
    size_ += count;
    sum_ = static_cast<uint8_t>(sum_ + byte_sum(bytes, count));
  }

 private:
  std::array<uint8_t, max_payload> bytes_;
  uint32_t size_ = 0;
  uint8_t sum_ = 0;
};

void put_payload(payload_builder& payload, const ipmi_power_supply_info& record) {
  put16(payload, record.watts);
  put16(payload, record.peak_va);
  payload.put(record.inrush_current);
  payload.put(record.inrush_interval_ms);
  put16(payload, record.low_input_voltage_1);
  put16(payload, record.high_input_voltage_1);
  put16(payload, record.low_input_voltage_2);
  put16(payload, record.high_input_voltage_2);
  payload.put(record.low_input_frequency);
  payload.put(record.high_input_frequency);
  payload.put(record.ac_drop_tolerance);
  // Flags are 0 or 1; larger values spill into the neighbouring bits.
  payload.put((record.tach_pulses_polarity << 4) + (record.hot_swap_support << 3) +
              (record.autoswitch << 2) + (record.power_factor_correction << 1) +
              record.predictive_fail_support);
  payload.put(record.peak_wattage);
  payload.put((record.peak_wattage >> 8) | (record.peak_wattage_hold_time << 4));
  payload.put((record.voltage_1 << 4) | record.voltage_2);
  put16(payload, record.combined_wattage);
  payload.put(record.predictive_fail_tach_threshold);
}

template <class Record>
void put_dc_values(payload_builder& payload, const Record& record) {
  put16(payload, static_cast<uint32_t>(record.nominal_voltage));
  put16(payload, record.max_negative_deviation);
  put16(payload, record.max_positive_deviation);
  put16(payload, record.ripple_and_noise);
  put16(payload, record.min_current_draw);
  put16(payload, record.max_current_draw);
}

void put_payload(payload_builder& payload, const ipmi_dc_output& record) {
  payload.put(((record.standby & 1u) << 7) | (record.output_number & 0x0Fu));
  put_dc_values(payload, record);
}

void put_payload(payload_builder& payload, const ipmi_dc_load& record) {
  payload.put(record.output_number);
  put_dc_values(payload, record);
}

void put_payload(payload_builder& payload, const ipmi_generic_record& record) {
  payload.put_bytes(record.data, record.header.length);
}

void put_payload(payload_builder& payload, const ipmi_management_access& record) {
  payload.put(record.access_type);
  payload.put_bytes(record.data, record.header.length - ipmi_management_access_type_size);
}

void put_payload(payload_builder& payload, const ipmi_oem_record& record) {
  put24(payload, record.manufacturer_id);
  payload.put_bytes(record.data, record.header.length - ipmi_oem_manufacturer_id_size);
}

// Where the last record written starts, and the sum of its header bytes 0 to
// 3, for setting its end-of-list flag afterwards.
struct record_start {
  uint32_t position = 0;
  uint8_t header_sum = 0;
};

template <class Record>
void put_records(image_writer& image, const ipmi_multirecord_list<Record>& list,
                 record_start& last) {
  for (const Record& record : entries(list.records, list.num_filled)) {
    payload_builder payload;
    put_payload(payload, record);
    const uint8_t record_checksum = zero_checksum(payload.sum());
    last = {image.position(), static_cast<uint8_t>(record.header.type_id + record_format_version +
                                                   payload.size() + record_checksum)};
    image.put(record.header.type_id);
    image.put(record_format_version);
    image.put(payload.size());
    image.put(record_checksum);
    image.put(zero_checksum(last.header_sum));
    image.put_bytes(payload.data(), payload.size());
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
  record_start last;
  put_records(image, area.power_supply, last);
  put_records(image, area.dc_output, last);
  put_records(image, area.dc_load, last);
  put_records(image, area.generic, last);
  put_records(image, area.management_access, last);
  put_records(image, area.oem, last);
  image.put_at(last.position + 1, record_format_version | ipmi_end_of_list);
  image.put_at(last.position + 4,
               zero_checksum(static_cast<uint8_t>(last.header_sum + ipmi_end_of_list)));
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
