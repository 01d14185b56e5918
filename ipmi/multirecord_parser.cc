/*
 * Reads a run of multirecord entries from an image into caller-supplied tables, one table per
 * record kind. The area loop checks and decodes a header, chooses a payload reader by type, and
 * has read_record claim a table slot, run the reader and update the counts. Cursor and remaining
 * form one shared position that moves forward together, and a null slot tells a reader to step
 * over the payload. Counts in the area are incremented and not reset, so the caller must pass them
 * in as zero. After an error the area may hold the records read before it.
 */
#include "ipmi/multirecord_parser.h"

#include <algorithm>
#include <cstring>

#include "ipmi/image_format.h"

namespace {

constexpr uint32_t management_access_id_size = 16;

// Low byte first: 0x34, 0x12 gives 0x1234. The result is unsigned, so a set top bit is not taken
// as a sign.
uint32_t u16(const uint8_t* bytes) { return bytes[0] | uint32_t{bytes[1]} << 8; }

// The caller must already have tested that count is at most remaining; otherwise the unsigned
// subtraction would wrap to a huge count and later bounds tests would pass.
void consume(const uint8_t*& cursor, uint32_t& remaining, uint32_t count) {
  cursor += count;
  remaining -= count;
}

// The six values that DC output and DC load records share, from payload byte 1.
template <class Record>
void read_dc_values(const uint8_t* payload, Record& record) {
  // The value is kept zero-extended, so bytes 0x50, 0xFB become 64336 and not -1200. Whoever shows
  // the voltage has to take the low 16 bits as signed.
  record.nominal_voltage = static_cast<int32_t>(u16(payload + 1));
  record.max_negative_deviation = u16(payload + 3);
  record.max_positive_deviation = u16(payload + 5);
  record.ripple_and_noise = u16(payload + 7);
  record.min_current_draw = u16(payload + 9);
  record.max_current_draw = u16(payload + 11);
}

// Where the next record of one kind goes, while its table lasts.
template <class Record>
struct table_cursor {
  // Slots still free, counting down to zero as records are stored.
  uint32_t capacity;
  Record* next;

  // Null means there is no slot, either because no table was given or because it is full. A slot
  // is used up as soon as it is taken, even if its payload then fails to parse.
  Record* take() {
    if (next == nullptr || capacity == 0) {
      return nullptr;
    }
    --capacity;
    return next++;
  }
};

// Counts the record, stores its header and payload when the table has room,
// and skips the payload otherwise.
template <class Record, class Reader>
int read_record(const uint8_t*& cursor, uint32_t& remaining, const ipmi_multirecord_header& header,
                ipmi_multirecord_list<Record>& list, table_cursor<Record>& table,
                Reader read_payload) {
  // Counting comes before the payload is read, so a record whose payload fails is included in
  // num_found but not in num_filled.
  ++list.num_found;
  Record* const slot = table.take();
  if (slot != nullptr) {
    slot->header = header;
  }
  if (read_payload(cursor, remaining, header.length, slot) != ipmi_ok) {
    return ipmi_error;
  }
  // Raised only after the reader succeeded. The first num_filled entries of the table are
  // therefore complete, while the slot after them may hold a header without a usable payload.
  if (slot != nullptr) {
    ++list.num_filled;
  }
  return ipmi_ok;
}

// Adapts a fixed-size payload reader, which has no use for the header's length.
template <class Record>
auto fixed_size(int (*reader)(const uint8_t*&, uint32_t&, Record*)) {
  // The lambda has the same parameters as the variable-length readers, so read_record can call
  // both sorts alike; the length it receives is dropped.
  return [reader](const uint8_t*& cursor, uint32_t& remaining, uint32_t, Record* record) {
    return reader(cursor, remaining, record);
  };
}

}  // namespace

int ipmi_parse_power_supply(const uint8_t*& cursor, uint32_t& remaining,
                            ipmi_power_supply_info* record) {
  // The area loop has tested the header's length, which can be smaller than the size consumed
  // here, so this reader needs a test of its own. On failure the cursor stays where it was.
  if (remaining < ipmi_power_supply_payload_size) {
    return ipmi_error;
  }
  if (record != nullptr) {
    const uint8_t* p = cursor;
    record->watts = u16(p);
    record->peak_va = u16(p + 2);
    record->inrush_current = p[4];
    record->inrush_interval_ms = p[5];
    record->low_input_voltage_1 = u16(p + 6);
    record->high_input_voltage_1 = u16(p + 8);
    record->low_input_voltage_2 = u16(p + 10);
    record->high_input_voltage_2 = u16(p + 12);
    record->low_input_frequency = p[14];
    record->high_input_frequency = p[15];
    record->ac_drop_tolerance = p[16];
    // Byte 17 packs five one-bit flags in bits 4 to 0. 0x15 sets bits 4, 2 and 0, which are
    // polarity, autoswitch and predictive fail; bits 7 to 5 are ignored.
    record->tach_pulses_polarity = (p[17] >> 4) & 1u;
    record->hot_swap_support = (p[17] >> 3) & 1u;
    record->autoswitch = (p[17] >> 2) & 1u;
    record->power_factor_correction = (p[17] >> 1) & 1u;
    record->predictive_fail_support = p[17] & 1u;
    // Byte 19 is shared: its high nibble is the hold time and its low nibble the top four bits of
    // the 12-bit wattage. Bytes 0x21, 0xA3 give hold time 10 and wattage 0x321, which is 801.
    record->peak_wattage_hold_time = p[19] >> 4;
    record->peak_wattage = p[18] | (p[19] & 0x0Fu) << 8;
    // Two 4-bit codes in one byte, 0x5C giving 5 and 12. They are stored unchecked, so values
    // without a voltage name can reach the record.
    record->voltage_1 = p[20] >> 4;
    record->voltage_2 = p[20] & 0x0Fu;
    record->combined_wattage = u16(p + 21);
    record->predictive_fail_tach_threshold = p[23];
  }
  consume(cursor, remaining, ipmi_power_supply_payload_size);
  return ipmi_ok;
}

int ipmi_parse_dc_output(const uint8_t*& cursor, uint32_t& remaining, ipmi_dc_output* record) {
  if (remaining < ipmi_dc_payload_size) {
    return ipmi_error;
  }
  if (record != nullptr) {
    // Bit 7 is the standby flag and the low nibble the output number: 0x85 gives 1 and 5. Bits 6
    // to 4 are not kept.
    record->standby = cursor[0] >> 7;
    record->output_number = cursor[0] & 0x0Fu;
    read_dc_values(cursor, *record);
  }
  consume(cursor, remaining, ipmi_dc_payload_size);
  return ipmi_ok;
}

int ipmi_parse_dc_load(const uint8_t*& cursor, uint32_t& remaining, ipmi_dc_load* record) {
  if (remaining < ipmi_dc_payload_size) {
    return ipmi_error;
  }
  if (record != nullptr) {
    // A load record has no standby member, so the whole upper nibble is ignored: 0xF3 gives 3.
    record->output_number = cursor[0] & 0x0Fu;
    read_dc_values(cursor, *record);
  }
  consume(cursor, remaining, ipmi_dc_payload_size);
  return ipmi_ok;
}

// The bounds test comes first and applies to skipped records too, but the access type is examined
// only when the record is stored. An invalid type returns before anything is consumed.
int ipmi_parse_management_access(const uint8_t*& cursor, uint32_t& remaining, uint32_t length,
                                 ipmi_management_access* record) {
  if (remaining < length) {
    return ipmi_error;
  }
  if (record != nullptr) {
    // A record of length 0 has no access type byte: as invalid as type 0.
    const uint32_t access_type = length == 0 ? 0 : cursor[0];
    if (access_type == 0 || access_type > MANAGEMENT_ACCESS_ID) {
      return ipmi_error;
    }
    record->access_type = access_type;
    // Cannot wrap below zero: a length of 0 was turned into type 0 and rejected above.
    const uint32_t data_length = length - 1;
    if (access_type == MANAGEMENT_ACCESS_ID) {
      // The id is 16 bytes; a shorter record gives what it holds and zeros,
      // never bytes of the record behind it.
      const uint32_t copied = std::min(data_length, management_access_id_size);
      std::memcpy(record->data, cursor + 1, copied);
      std::memset(record->data + copied, 0, management_access_id_size - copied);
    } else {
      // The area loop passes a one-byte length, so at most 254 bytes are copied and the closing
      // zero lands at index 254 at the latest. The text in the image need not be terminated
      // itself.
      std::memcpy(record->data, cursor + 1, data_length);
      record->data[data_length] = 0;
    }
  }
  consume(cursor, remaining, length);
  return ipmi_ok;
}

int ipmi_parse_oem(const uint8_t*& cursor, uint32_t& remaining, uint32_t length,
                   ipmi_oem_record* record) {
  if (remaining < length) {
    return ipmi_error;
  }
  if (record != nullptr) {
    // Without this test the copy size below would wrap for lengths 0 to 2. Length 3 is accepted
    // and leaves no data to copy.
    if (length < ipmi_oem_manufacturer_id_size) {
      return ipmi_error;
    }
    // Three bytes, low byte first: 0x57, 0x01, 0x00 is 343.
    record->manufacturer_id = cursor[0] | uint32_t{cursor[1]} << 8 | uint32_t{cursor[2]} << 16;
    std::memcpy(record->data, cursor + ipmi_oem_manufacturer_id_size,
                length - ipmi_oem_manufacturer_id_size);
  }
  consume(cursor, remaining, length);
  return ipmi_ok;
}

int ipmi_parse_generic(const uint8_t*& cursor, uint32_t& remaining, uint32_t length,
                       ipmi_generic_record* record) {
  if (remaining < length) {
    return ipmi_error;
  }
  if (record != nullptr) {
    // Bytes of data behind the payload keep their old content; the header's length tells how many
    // are valid.
    std::memcpy(record->data, cursor, length);
  }
  consume(cursor, remaining, length);
  return ipmi_ok;
}

int ipmi_parse_multirecord_area(const uint8_t*& cursor, uint32_t& remaining,
                                ipmi_multirecord_area& area, uint32_t power_supply_capacity,
                                ipmi_power_supply_info* power_supply_table,
                                uint32_t dc_output_capacity, ipmi_dc_output* dc_output_table,
                                uint32_t dc_load_capacity, ipmi_dc_load* dc_load_table,
                                uint32_t management_access_capacity,
                                ipmi_management_access* management_access_table,
                                uint32_t oem_capacity, ipmi_oem_record* oem_table,
                                uint32_t generic_capacity, ipmi_generic_record* generic_table) {
  // The table pointers are set before any record is read, so they are in place even when parsing
  // fails. The cursors below advance separately, which keeps these pointers at the first entry.
  area.power_supply.records = power_supply_table;
  area.dc_output.records = dc_output_table;
  area.dc_load.records = dc_load_table;
  area.management_access.records = management_access_table;
  area.oem.records = oem_table;
  area.generic.records = generic_table;
  table_cursor<ipmi_power_supply_info> power_supply{power_supply_capacity, power_supply_table};
  table_cursor<ipmi_dc_output> dc_output{dc_output_capacity, dc_output_table};
  table_cursor<ipmi_dc_load> dc_load{dc_load_capacity, dc_load_table};
  table_cursor<ipmi_management_access> management_access{management_access_capacity,
                                                         management_access_table};
  table_cursor<ipmi_oem_record> oem{oem_capacity, oem_table};
  table_cursor<ipmi_generic_record> generic{generic_capacity, generic_table};

  for (;;) {
    // Needed before the five header bytes are read, and it also keeps the subtraction in the next
    // test from wrapping. Since each pass consumes at least a header, this test ends the loop when
    // no record carries the end bit.
    if (remaining < ipmi_record_header_size) {
      return ipmi_error;
    }
    const ipmi_multirecord_header header{cursor[0], cursor[1], cursor[2], cursor[3], cursor[4]};
    if (header.length > remaining - ipmi_record_header_size) {
      return ipmi_error;
    }
    consume(cursor, remaining, ipmi_record_header_size);

    int result = ipmi_ok;
    switch (header.type_id) {
      case IPMI_MULTI_POWER_SUPPLY_INFO:
        result = read_record(cursor, remaining, header, area.power_supply, power_supply,
                             fixed_size(ipmi_parse_power_supply));
        break;
      case IPMI_MULTI_DC_OUTPUT:
        result = read_record(cursor, remaining, header, area.dc_output, dc_output,
                             fixed_size(ipmi_parse_dc_output));
        break;
      case IPMI_MULTI_DC_LOAD:
        result = read_record(cursor, remaining, header, area.dc_load, dc_load,
                             fixed_size(ipmi_parse_dc_load));
        break;
      case IPMI_MULTI_MANAGEMENT_ACCESS:
        result = read_record(cursor, remaining, header, area.management_access, management_access,
                             ipmi_parse_management_access);
        break;
      default:
        result =
            header.type_id >= IPMI_MULTI_OEM
                ? read_record(cursor, remaining, header, area.oem, oem, ipmi_parse_oem)
                : read_record(cursor, remaining, header, area.generic, generic, ipmi_parse_generic);
        break;
    }
    if (result != ipmi_ok) {
      return ipmi_error;
    }
    // Tested after the payload, so the last record is stored like the others and the cursor ends
    // just behind it. The stored header keeps the rev byte with this bit in it.
    if ((header.rev & ipmi_end_of_list) != 0) {
      return ipmi_ok;
    }
  }
}
