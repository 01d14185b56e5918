// Whatever record the writer can express, parsing its image gives back the
// same texts, numbers and record counts.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "ipmi/parser.h"
#include "ipmi/writer.h"
#include "ipmi/writer_samples.h"

namespace {

// Builds pseudo-random records, writes each to an image, parses the image and compares the result
// with what was written. random_record fills a sample_fru with values cut to the widths the image
// can carry, drawing from one seeded engine, so the order of the draws decides the record. The
// expect_same helpers then take the written record as the reference, looking into an area only if
// it was written and pairing multirecords by index. Records the writer rejects are skipped, and
// the final check limits how many may be.
class random_record {
 public:
  // A seed repeats its record with the same standard library. The output of std::mt19937 is fixed
  // by the standard but that of std::uniform_int_distribution is not, so another library may build
  // a different record from it.
  explicit random_record(uint32_t seed) : engine_(seed) {}

  // The distribution includes both ends, hence limit - 1: below(4) gives 0 to 3. The limit must be
  // at least 1, since 0 would wrap to the full 32-bit range.
  uint32_t below(uint32_t limit) {
    return std::uniform_int_distribution<uint32_t>(0, limit - 1)(engine_);
  }
  bool chance(uint32_t percent) { return below(100) < percent; }

  // Any type and length a field may hold; a one-byte text is no field (its
  // type/length byte would be the end-of-fields marker).
  void field(ipmi_field& f, uint32_t language) {
    // Clearing first leaves the bytes past length at zero.
    f = {};
    f.type = static_cast<int32_t>(below(4));
    f.length = below(ipmi_field_max_length + 1);
    // Type 3 with length 1 would encode as 3 << 6 | 1 = 0xC1. Length 2 gives 0xC2, an ordinary
    // field.
    if (f.type == IPMI_TYPE_LANG_SPECIFIC && f.length == 1) f.length = 2;
    f.language = language;
    for (uint32_t i = 0; i < f.length; ++i) f.data[i] = static_cast<uint8_t>(below(256));
  }

  // Custom fields drawn from the shared table, area after area.
  ipmi_field_list custom_fields(sample_fru& sample, uint32_t& next, uint32_t language) {
    // The second bound keeps the fields inside the table; next never passes 32, so the subtraction
    // cannot wrap. Three areas of at most three fields use nine entries at most.
    const uint32_t count = std::min(below(4), ipmi_table_entries - next);
    for (uint32_t i = 0; i < count; ++i) field(sample.tables.custom_fields[next + i], language);
    // The list has to be made before next moves on, as it starts at the first entry just filled.
    ipmi_field_list list = sample.custom_fields(next, count);
    next += count;
    return list;
  }

  // Fills the first 0 to max entries of a table through the given member function. The table
  // pointer is returned even for a count of zero, so readers must go by the count.
  template <class Record>
  ipmi_multirecord_list<Record> list(Record* table, uint32_t max,
                                     void (random_record::*fill)(Record&)) {
    const uint32_t count = below(max + 1);
    for (uint32_t i = 0; i < count; ++i) {
      // Must precede the filler, which sets only some members; the rest, such as the checksums,
      // stay zero.
      table[i] = {};
      (this->*fill)(table[i]);
    }
    return {count, count, table};
  }

  void power_supply(ipmi_power_supply_info& r) {
    // header.length stays zero for the fixed-size records; the fillers for variable-length data
    // set it, and only there is it compared.
    r.header.type_id = IPMI_MULTI_POWER_SUPPLY_INFO;
    // Limits in this function follow the width of each value in the image, because a wider one
    // could not come back unchanged.
    for (uint32_t* sixteen : {&r.watts, &r.peak_va, &r.low_input_voltage_1, &r.high_input_voltage_1,
                              &r.low_input_voltage_2, &r.high_input_voltage_2, &r.combined_wattage})
      *sixteen = below(0x10000);
    for (uint32_t* eight :
         {&r.inrush_current, &r.inrush_interval_ms, &r.low_input_frequency, &r.high_input_frequency,
          &r.ac_drop_tolerance, &r.predictive_fail_tach_threshold})
      *eight = below(0x100);
    for (uint32_t* flag : {&r.tach_pulses_polarity, &r.hot_swap_support, &r.autoswitch,
                           &r.power_factor_correction, &r.predictive_fail_support})
      *flag = below(2);
    // Hold time and wattage fill one 16-bit word together: 15 and 0xFFF make 0xFFFF.
    r.peak_wattage_hold_time = below(16);
    r.peak_wattage = below(0x1000);
    r.voltage_1 = below(16);
    r.voltage_2 = below(16);
  }

  // A template because ipmi_dc_output and ipmi_dc_load are unrelated types that share these member
  // names.
  template <class Record>
  void rail(Record& r) {
    r.output_number = below(16);
    // Maps 0 to -32768 and 65535 to 32767, the full signed 16-bit range. The cast comes before the
    // subtraction so that it is done in signed arithmetic.
    r.nominal_voltage = static_cast<int32_t>(below(0x10000)) - 0x8000;
    for (uint32_t* value : {&r.max_negative_deviation, &r.max_positive_deviation,
                            &r.ripple_and_noise, &r.min_current_draw, &r.max_current_draw})
      *value = below(0x10000);
  }
  void dc_output(ipmi_dc_output& r) {
    r.header.type_id = IPMI_MULTI_DC_OUTPUT;
    r.standby = below(2);
    rail(r);
  }
  void dc_load(ipmi_dc_load& r) {
    r.header.type_id = IPMI_MULTI_DC_LOAD;
    rail(r);
  }
  void management_access(ipmi_management_access& r) {
    r.header.type_id = IPMI_MULTI_MANAGEMENT_ACCESS;
    r.access_type = 1 + below(7);
    // Texts end in a zero byte when read back; the id is always 16 bytes.
    const uint32_t data = r.access_type == MANAGEMENT_ACCESS_ID ? 16 : below(200);
    // Drawing 1 to 255 keeps a zero from appearing inside a text and ending it early.
    for (uint32_t i = 0; i < data; ++i) r.data[i] = static_cast<uint8_t>(1 + below(255));
    // The extra byte is the access type, so a 16-byte id has length 17.
    r.header.length = 1 + data;
  }
  void oem(ipmi_oem_record& r) {
    r.header.type_id = 0xC0 + below(0x40);
    r.manufacturer_id = below(0x1000000);
    // At most 252, because the three manufacturer id bytes bring the length to 255, the most its
    // byte can hold.
    const uint32_t data = below(253);
    for (uint32_t i = 0; i < data; ++i) r.data[i] = static_cast<uint8_t>(below(256));
    r.header.length = 3 + data;
  }
  void generic(ipmi_generic_record& r) {
    // None of these ids has its own list, and 0xBF is the last one below the OEM range. The limit
    // in below(5) must follow the size of this array.
    const uint32_t ids[] = {4, 5, 6, 0x42, 0xBF};
    r.header.type_id = ids[below(5)];
    r.header.length = 1 + below(255);
    for (uint32_t i = 0; i < r.header.length; ++i) r.data[i] = static_cast<uint8_t>(below(256));
  }

  // Adding, removing or moving a draw changes everything drawn after it, so the same seed then
  // stands for another record. next_custom runs through all three areas to keep their custom
  // fields in separate entries.
  void fill(sample_fru& sample) {
    ipmi_fru& fru = sample.fru;
    uint32_t next_custom = 0;
    // Stores 0 or 1 as a presence flag, not a real position; the comparison therefore looks only
    // at whether offsets are nonzero.
    fru.common_header.chassis_offset = chance(50);
    if (fru.common_header.chassis_offset) {
      fru.chassis.format_version = 1;
      fru.chassis.chassis_type = below(256);
      field(fru.chassis.part_number, 0);
      field(fru.chassis.serial_number, 0);
      fru.chassis.custom_fields = custom_fields(sample, next_custom, 0);
    }
    // The board is filled even when its flag is 0. Its custom fields then still take table
    // entries, and the comparison passes over them.
    fru.common_header.board_offset = chance(80);
    ipmi_board_area& board = fru.board;
    board.language = below(256);
    board.mfg_date = below(0x1000000);
    field(board.manufacturer, board.language);
    field(board.product_name, board.language);
    // Serial numbers and file ids are expected to come back with language 0, whatever language the
    // area declares.
    field(board.serial_number, 0);
    field(board.part_number, board.language);
    field(board.fru_file_id, 0);
    board.custom_fields = custom_fields(sample, next_custom, board.language);
    fru.common_header.product_offset = chance(50);
    if (fru.common_header.product_offset) {
      ipmi_product_area& product = fru.product;
      product.format_version = 1;
      product.language = below(256);
      for (ipmi_field* f : {&product.manufacturer, &product.product_name,
                            &product.part_model_number, &product.version, &product.asset_tag})
        field(*f, product.language);
      field(product.serial_number, 0);
      field(product.fru_file_id, 0);
      product.custom_fields = custom_fields(sample, next_custom, product.language);
    }
    // No flag is set for this area; whether it should appear in the image follows from the six
    // lists, which may all be empty.
    ipmi_multirecord_area& area = fru.multirecord;
    ipmi_tables& t = sample.tables;
    area.power_supply = list(t.power_supply, 2, &random_record::power_supply);
    area.dc_output = list(t.dc_output, 6, &random_record::dc_output);
    area.dc_load = list(t.dc_load, 2, &random_record::dc_load);
    area.management_access = list(t.management_access, 1, &random_record::management_access);
    area.oem = list(t.oem, 1, &random_record::oem);
    area.generic = list(t.generic, 1, &random_record::generic);
  }

 private:
  std::mt19937 engine_;
};

void expect_same_field(const ipmi_field& parsed, const ipmi_field& written) {
  EXPECT_EQ(parsed.type, written.type);
  EXPECT_EQ(parsed.language, written.language);
  // Stops this helper on a mismatch, so memcmp does not run with a length the parsed field lacks.
  // Bytes past the length are not compared.
  ASSERT_EQ(parsed.length, written.length);
  EXPECT_EQ(std::memcmp(parsed.data, written.data, written.length), 0);
}

void expect_same_fields(const ipmi_field_list& parsed, const ipmi_field_list& written) {
  // Found and filled must both equal the written count, so a parser that met a field but did not
  // store it fails here.
  EXPECT_EQ(parsed.num_found, written.num_filled);
  // An assertion, because the loop below indexes the parsed entries by the written count.
  ASSERT_EQ(parsed.num_filled, written.num_filled);
  for (uint32_t i = 0; i < written.num_filled; ++i)
    expect_same_field(parsed.fields[i], written.fields[i]);
}

template <class Record>
void expect_same_count(const ipmi_multirecord_list<Record>& parsed,
                       const ipmi_multirecord_list<Record>& written) {
  EXPECT_EQ(parsed.num_found, written.num_filled);
  EXPECT_EQ(parsed.num_filled, written.num_filled);
}

void expect_same_rail(const auto& parsed, const auto& written) {
  EXPECT_EQ(parsed.output_number, written.output_number);
  // The image holds 16 bits; the parser stores them zero-extended.
  EXPECT_EQ(static_cast<int16_t>(parsed.nominal_voltage), written.nominal_voltage);
  EXPECT_EQ(parsed.max_negative_deviation, written.max_negative_deviation);
  EXPECT_EQ(parsed.max_positive_deviation, written.max_positive_deviation);
  EXPECT_EQ(parsed.ripple_and_noise, written.ripple_and_noise);
  EXPECT_EQ(parsed.min_current_draw, written.min_current_draw);
  EXPECT_EQ(parsed.max_current_draw, written.max_current_draw);
}

void expect_same_record(const ipmi_fru& parsed, const ipmi_fru& written) {
  // Mirrors the rule for the multirecord area: one record of any type is enough to require a
  // nonzero offset.
  const bool has_records =
      written.multirecord.power_supply.num_filled + written.multirecord.dc_output.num_filled +
          written.multirecord.dc_load.num_filled +
          written.multirecord.management_access.num_filled + written.multirecord.oem.num_filled +
          written.multirecord.generic.num_filled >
      0;
  EXPECT_EQ(parsed.common_header.chassis_offset != 0, written.common_header.chassis_offset != 0);
  EXPECT_EQ(parsed.common_header.board_offset != 0, written.common_header.board_offset != 0);
  EXPECT_EQ(parsed.common_header.product_offset != 0, written.common_header.product_offset != 0);
  EXPECT_EQ(parsed.common_header.multirecord_offset != 0, has_records);

  // Contents are compared only for areas that were written, as an absent one has nothing in the
  // image to match.
  if (written.common_header.chassis_offset) {
    EXPECT_EQ(parsed.chassis.chassis_type, written.chassis.chassis_type);
    expect_same_field(parsed.chassis.part_number, written.chassis.part_number);
    expect_same_field(parsed.chassis.serial_number, written.chassis.serial_number);
    expect_same_fields(parsed.chassis.custom_fields, written.chassis.custom_fields);
  }
  if (written.common_header.board_offset) {
    const ipmi_board_area& p = parsed.board;
    const ipmi_board_area& w = written.board;
    EXPECT_EQ(p.language, w.language);
    EXPECT_EQ(p.mfg_date, w.mfg_date);
    expect_same_field(p.manufacturer, w.manufacturer);
    expect_same_field(p.product_name, w.product_name);
    expect_same_field(p.serial_number, w.serial_number);
    expect_same_field(p.part_number, w.part_number);
    expect_same_field(p.fru_file_id, w.fru_file_id);
    expect_same_fields(p.custom_fields, w.custom_fields);
  }
  if (written.common_header.product_offset) {
    const ipmi_product_area& p = parsed.product;
    const ipmi_product_area& w = written.product;
    EXPECT_EQ(p.language, w.language);
    expect_same_field(p.manufacturer, w.manufacturer);
    expect_same_field(p.product_name, w.product_name);
    expect_same_field(p.part_model_number, w.part_model_number);
    expect_same_field(p.version, w.version);
    expect_same_field(p.serial_number, w.serial_number);
    expect_same_field(p.asset_tag, w.asset_tag);
    expect_same_field(p.fru_file_id, w.fru_file_id);
    expect_same_fields(p.custom_fields, w.custom_fields);
  }

  const ipmi_multirecord_area& p = parsed.multirecord;
  const ipmi_multirecord_area& w = written.multirecord;
  expect_same_count(p.power_supply, w.power_supply);
  expect_same_count(p.dc_output, w.dc_output);
  expect_same_count(p.dc_load, w.dc_load);
  expect_same_count(p.management_access, w.management_access);
  expect_same_count(p.oem, w.oem);
  expect_same_count(p.generic, w.generic);
  for (uint32_t i = 0; i < w.power_supply.num_filled; ++i) {
    const ipmi_power_supply_info& a = p.power_supply.records[i];
    const ipmi_power_supply_info& b = w.power_supply.records[i];
    // Starting at watts leaves out the header, whose checksums and rev byte are not set in the
    // generated record.
    EXPECT_EQ(std::memcmp(&a.watts, &b.watts, sizeof a - offsetof(ipmi_power_supply_info, watts)),
              0);
  }
  for (uint32_t i = 0; i < w.dc_output.num_filled; ++i) {
    EXPECT_EQ(p.dc_output.records[i].standby, w.dc_output.records[i].standby);
    expect_same_rail(p.dc_output.records[i], w.dc_output.records[i]);
  }
  for (uint32_t i = 0; i < w.dc_load.num_filled; ++i) {
    expect_same_rail(p.dc_load.records[i], w.dc_load.records[i]);
  }
  for (uint32_t i = 0; i < w.management_access.num_filled; ++i) {
    const ipmi_management_access& a = p.management_access.records[i];
    const ipmi_management_access& b = w.management_access.records[i];
    EXPECT_EQ(a.access_type, b.access_type);
    EXPECT_EQ(a.header.length, b.header.length);
    // The length includes the access type byte, which is not part of data. A text of length 1
    // compares zero bytes.
    EXPECT_EQ(std::memcmp(a.data, b.data, b.header.length - 1), 0);
  }
  for (uint32_t i = 0; i < w.oem.num_filled; ++i) {
    const ipmi_oem_record& a = p.oem.records[i];
    const ipmi_oem_record& b = w.oem.records[i];
    EXPECT_EQ(a.header.type_id, b.header.type_id);
    EXPECT_EQ(a.manufacturer_id, b.manufacturer_id);
    EXPECT_EQ(a.header.length, b.header.length);
    // Subtracts the three manufacturer id bytes, so a length of 3 means no data to compare.
    EXPECT_EQ(std::memcmp(a.data, b.data, b.header.length - 3), 0);
  }
  for (uint32_t i = 0; i < w.generic.num_filled; ++i) {
    const ipmi_generic_record& a = p.generic.records[i];
    const ipmi_generic_record& b = w.generic.records[i];
    EXPECT_EQ(a.header.type_id, b.header.type_id);
    EXPECT_EQ(a.header.length, b.header.length);
    // Generic records have no fixed leading bytes, so the whole length is data.
    EXPECT_EQ(std::memcmp(a.data, b.data, b.header.length), 0);
  }
}

TEST(RoundTrip, ParsingAGeneratedImageGivesTheRecordBack) {
  int round_trips = 0;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    // Adds the seed to each failure message in this pass, which is what identifies the record to
    // reproduce.
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    // Fresh samples in each pass keep table entries and the advancing parse context from carrying
    // over.
    sample_fru written;
    random_record(seed).fill(written);
    std::vector<uint8_t> image(4096, 0);
    uint32_t length = 0;
    if (ipmi_generate(&written.fru, image.data(), static_cast<uint32_t>(image.size()), &length) !=
        ipmi_ok) {
      continue;  // more than the format holds (an area beyond 2040 bytes)
    }
    sample_fru parsed;
    parsed.context.image = image.data();
    // Passes the length the writer reported rather than the 4096 bytes of the buffer, so the
    // parser is held to the image itself.
    parsed.context.image_size = length;
    // A failed parse ends the whole test, whereas mismatches inside expect_same_record are
    // recorded and the loop goes on to the next seed.
    ASSERT_EQ(ipmi_parse(&parsed.context), ipmi_ok);
    expect_same_record(parsed.fru, written.fru);
    ++round_trips;
  }
  // At least 251 of the 300 seeds must complete, so no more than 49 may be skipped. Without this,
  // a writer that rejected everything would pass.
  EXPECT_GT(round_trips, 250);  // the generator must mostly stay within the format
}

}  // namespace
