// Test support, not part of the library: FRU images assembled byte by byte
// for the parser's unit tests, its fuzz seeds and its benchmark, with their
// checksums computed here, independently of the image writer.
#ifndef CARDSTAMP_IPMI_FRU_TEST_IMAGES_H
#define CARDSTAMP_IPMI_FRU_TEST_IMAGES_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ipmi/defaults.h"
#include "ipmi/record.h"

namespace fru_test {

using bytes = std::vector<uint8_t>;

// The byte that makes the sum of the given bytes and itself 0 modulo 256.
inline uint8_t zero_checksum(const uint8_t* data, size_t count) {
  unsigned sum = 0;
  for (size_t i = 0; i < count; ++i) {
    sum += data[i];
  }
  return static_cast<uint8_t>(0x100 - (sum & 0xFF));
}

inline bytes concat(std::initializer_list<bytes> parts) {
  bytes out;
  for (const bytes& part : parts) {
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

// The image followed by fill bytes up to size (an EEPROM read in full).
inline bytes padded(bytes image, size_t size, uint8_t fill = 0) {
  image.resize(size, fill);
  return image;
}

// Common header with the five area offsets in units of 8.
inline bytes common_header(uint8_t internal, uint8_t chassis, uint8_t board, uint8_t product,
                           uint8_t multirecord) {
  bytes header{1, internal, chassis, board, product, multirecord, 0};
  header.push_back(zero_checksum(header.data(), header.size()));
  return header;
}

// The type/length byte goes in front of a copy of the data: copying the data
// behind it trips GCC 12's false overflow reports at -O2 and -O3 when data is
// empty.
inline bytes field(uint8_t type, const bytes& data) {
  bytes out = data;
  out.insert(out.begin(), static_cast<uint8_t>(size_t{type} << 6 | data.size()));
  return out;
}

inline bytes text(std::string_view value) {
  return field(IPMI_TYPE_LANG_SPECIFIC, bytes(value.begin(), value.end()));
}

// The data bytes of a parsed or filled field, as text.
inline std::string text_of(const ipmi_field& field) {
  return {reinterpret_cast<const char*>(field.data), field.length};
}

// An info area as written: the head bytes (byte 1 is the length, filled in
// here), the fields, the end-of-fields marker, zero padding and the checksum,
// ending on a multiple of 8 bytes.
inline bytes info_area(bytes head, const std::vector<bytes>& fields) {
  bytes area = std::move(head);
  for (const bytes& f : fields) {
    area.insert(area.end(), f.begin(), f.end());
  }
  area.push_back(0xC1);
  while ((area.size() + 1) % 8 != 0) {
    area.push_back(0);
  }
  area[1] = static_cast<uint8_t>((area.size() + 1) / 8);
  area.push_back(zero_checksum(area.data(), area.size()));
  return area;
}

inline bytes board_area(uint32_t mfg_date, uint8_t language, const std::vector<bytes>& fields) {
  return info_area({1, 0, language, static_cast<uint8_t>(mfg_date),
                    static_cast<uint8_t>(mfg_date >> 8), static_cast<uint8_t>(mfg_date >> 16)},
                   fields);
}

inline bytes chassis_area(uint8_t chassis_type, const std::vector<bytes>& fields) {
  return info_area({1, 0, chassis_type}, fields);
}

inline bytes product_area(uint8_t language, const std::vector<bytes>& fields) {
  return info_area({1, 0, language}, fields);
}

// A multirecord with any header: type, byte 1 as given, declared length.
inline bytes raw_record(uint8_t type_id, uint8_t rev, uint8_t length, const bytes& payload) {
  bytes record{type_id, rev, length, zero_checksum(payload.data(), payload.size())};
  record.push_back(zero_checksum(record.data(), record.size()));
  record.insert(record.end(), payload.begin(), payload.end());
  return record;
}

// A well-formed multirecord of format version 2; last sets the end-of-list bit.
inline bytes record(uint8_t type_id, const bytes& payload, bool last = false) {
  return raw_record(type_id, last ? 0x82 : 0x02, static_cast<uint8_t>(payload.size()), payload);
}

inline bytes dc_output_payload(uint8_t output_number, uint16_t nominal_voltage = 0) {
  bytes payload(13, 0);
  payload[0] = output_number;
  payload[1] = static_cast<uint8_t>(nominal_voltage);
  payload[2] = static_cast<uint8_t>(nominal_voltage >> 8);
  return payload;
}

// The board area texts of the defaults.
inline std::vector<bytes> default_board_fields() {
  return {text("QVR"), text("TORK_DUT"), text("0000000000000000"), text("0000000000000000"),
          field(IPMI_TYPE_BINARY, {})};
}

// The 172-byte image of the default record: header, the 56-byte board area at
// byte 8 and six DC output records (outputs 0 to 5) at byte 64.
inline bytes default_image(uint32_t mfg_date) {
  bytes image =
      concat({common_header(0, 0, 1, 0, 8), board_area(mfg_date, 0, default_board_fields())});
  for (uint8_t output = 0; output < 6; ++output) {
    const bytes r = record(IPMI_MULTI_DC_OUTPUT, dc_output_payload(output), output == 5);
    image.insert(image.end(), r.begin(), r.end());
  }
  return image;
}

// One record of every kind the parser tells apart: power supply, DC output,
// DC load, management access (a system name and an id), OEM and generic.
inline std::vector<bytes> one_record_of_each_kind() {
  bytes power_supply(24, 0);
  power_supply[0] = 0xE8;  // 1000 W
  power_supply[1] = 0x03;
  power_supply[17] = 0x1F;
  bytes id{MANAGEMENT_ACCESS_ID};
  for (uint8_t i = 0; i < 16; ++i) {
    id.push_back(static_cast<uint8_t>(0xA0 + i));
  }
  return {record(IPMI_MULTI_POWER_SUPPLY_INFO, power_supply),
          record(IPMI_MULTI_DC_OUTPUT, dc_output_payload(0x81, 330)),
          record(IPMI_MULTI_DC_LOAD, dc_output_payload(2, 0xFB50)),
          record(IPMI_MULTI_MANAGEMENT_ACCESS,
                 concat({{MANAGEMENT_ACCESS_SYSTEM_NAME}, bytes{'c', 'a', 'r', 'd'}})),
          record(IPMI_MULTI_MANAGEMENT_ACCESS, id),
          record(IPMI_MULTI_OEM, {0x57, 0x01, 0x00, 0xD1, 0xD2, 0xD3}),
          record(IPMI_MULTI_BASE_COMPATIBILITY, {0x57, 0x01, 0x00, 0x07, 0x01, 0x00, 0xFF})};
}

// The records joined into a list, the end-of-list bit set on the last one.
inline bytes record_list(std::vector<bytes> records) {
  bytes& last = records.back();
  last[1] |= 0x80;
  last[4] = zero_checksum(last.data(), 4);
  bytes list;
  for (const bytes& r : records) {
    list.insert(list.end(), r.begin(), r.end());
  }
  return list;
}

// A full 1024-byte image: chassis, board and product areas with custom fields
// and a multirecord area of many records of every kind up to the image end.
inline bytes full_image(uint32_t mfg_date) {
  const bytes chassis =
      chassis_area(IPMI_CHASSIS_RACK_MOUNT_CHASSIS,
                   {text("CH-PART-0001"), text("CH-SERIAL-0001"), text("chassis custom")});
  const bytes board = board_area(
      mfg_date, 0,
      {text("QVR"), text("TORK_DUT"), text("0123456789ABCDEF"), text("PN-0000-0000-01"),
       field(IPMI_TYPE_BINARY, {1, 2, 3}), text("board custom 1"), text("board custom 2")});
  const bytes product = product_area(
      0, {text("QVR"), text("TORK_DUT FMC"), text("MODEL-7"), text("REV B"), text("SN-0000000042"),
          text("ASSET-99"), field(IPMI_TYPE_BINARY, {}), text("product custom")});
  const size_t board_at = 8 + chassis.size();
  const size_t product_at = board_at + board.size();
  const size_t multirecord_at = product_at + product.size();
  bytes image = concat(
      {common_header(0, 1, static_cast<uint8_t>(board_at / 8), static_cast<uint8_t>(product_at / 8),
                     static_cast<uint8_t>(multirecord_at / 8)),
       chassis, board, product});
  constexpr size_t image_size = 1024;
  const std::vector<bytes> kinds = one_record_of_each_kind();
  std::vector<bytes> records;
  size_t end = image.size();
  for (size_t i = 0;; ++i) {
    const bytes& next = kinds[i % kinds.size()];
    if (end + next.size() > image_size) {
      break;
    }
    records.push_back(next);
    end += next.size();
  }
  const bytes list = record_list(records);
  image.insert(image.end(), list.begin(), list.end());
  return padded(image, image_size);
}

// A copy in a heap block of exactly the image's size, so that the sanitizer
// catches any read beyond the image.
inline std::unique_ptr<uint8_t[]> heap_copy(const bytes& source) {
  // One read of the size: GCC 12 at -O2 assumes the allocation may change it
  // and warns of an overflow of the empty block.
  const size_t size = source.size();
  auto copy = std::make_unique<uint8_t[]>(size);
  std::copy_n(source.data(), size, copy.get());
  return copy;
}

// The storage behind one parse, wired as at start-up: empty tables of 32,
// every cursor at its first entry, the image held as a heap_copy.
struct parse_storage {
  ipmi_tables tables{};
  ipmi_fru fru{};
  ipmi_parse_context context{};
  std::unique_ptr<uint8_t[]> image;

  void wire(const bytes& source) {
    ipmi_wire_context(context, tables, fru, nullptr, 0);
    load(source);
  }

  // Another image for the same context, its cursors left where they are.
  void load(const bytes& source) {
    image = heap_copy(source);
    context.image = image.get();
    context.image_size = static_cast<uint32_t>(source.size());
  }
};

}  // namespace fru_test

#endif
