/*
 * Checks the wiring of the context and the default record that is then written through it. Each
 * test calls ipmi_wire_context itself. Several plant leftover values first, to show that they are
 * cleared or, beyond the capacity, kept. A fixed manufacturing time makes the date predictable;
 * one test takes the real clock instead and bounds the result.
 */
#include "ipmi/defaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "ipmi/clock.h"
#include "ipmi/fru_test_images.h"

namespace {

using fru_test::text_of;

// 2026-12-21 03:14:59.999 UTC: the date keeps the whole minutes only.
constexpr ipmi_system_time manufactured_at{2026, 12, 21, 3, 14, 59, 999};
// 11312 days of 1440 minutes plus 194 for 03:14; the 59.999 seconds drop out.
constexpr uint32_t manufactured_minutes = 16289474;

uint32_t minutes_now() {
  uint32_t minutes = 0;
  ipmi_minutes_since_1996(ipmi_current_utc_time(), minutes);
  return minutes;
}

// The wired context points at the other members, so all of them live together for the length of
// one test.
class Defaults : public testing::Test {
 protected:
  ipmi_tables tables;
  ipmi_fru fru;
  ipmi_parse_context context;
  const uint8_t image[4] = {};
};

TEST_F(Defaults, WiringZeroesTheTablesAndPointsTheContextAtThem) {
  // Without this fill, memory that happened to be zero would pass the check below.
  std::memset(&tables, 0xA5, sizeof tables);
  // Wiring stores the size without reading the image, so 1024 works with a 4-byte array.
  ipmi_wire_context(context, tables, fru, image, 1024);

  const auto* bytes = reinterpret_cast<const uint8_t*>(&tables);
  // The whole object is checked byte by byte, so a table left uncleared would show.
  EXPECT_TRUE(std::all_of(bytes, bytes + sizeof tables, [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(context.image, image);
  EXPECT_EQ(context.image_size, 1024u);
  EXPECT_EQ(context.fru, &fru);
  EXPECT_EQ(context.custom_field_table, tables.custom_fields);
  EXPECT_EQ(context.power_supply_table, tables.power_supply);
  EXPECT_EQ(context.dc_output_table, tables.dc_output);
  EXPECT_EQ(context.dc_load_table, tables.dc_load);
  EXPECT_EQ(context.management_access_table, tables.management_access);
  EXPECT_EQ(context.oem_table, tables.oem);
  EXPECT_EQ(context.generic_table, tables.generic);
  for (uint32_t capacity :
       {context.custom_field_capacity, context.power_supply_capacity, context.dc_output_capacity,
        context.dc_load_capacity, context.management_access_capacity, context.oem_capacity,
        context.generic_capacity}) {
    EXPECT_EQ(capacity, ipmi_table_entries);
  }
}

TEST_F(Defaults, BoardAreaHoldsTheMakersTextsAndTheManufacturingTime) {
  ipmi_wire_context(context, tables, fru, image, sizeof image);
  std::memset(&fru, 0x5A, sizeof fru);  // a record left over from earlier use

  ipmi_set_defaults_at(context, manufactured_at);

  const ipmi_common_header& header = fru.common_header;
  EXPECT_EQ(header.format_version, 1u);
  EXPECT_EQ(header.internal_offset, 0u);
  EXPECT_EQ(header.chassis_offset, 0u);
  // Only presence matters here, so any nonzero offset passes.
  EXPECT_NE(header.board_offset, 0u);
  EXPECT_EQ(header.product_offset, 0u);
  EXPECT_NE(header.multirecord_offset, 0u);

  const ipmi_board_area& board = fru.board;
  EXPECT_EQ(board.format_version, 1u);
  EXPECT_EQ(board.language, 0u);
  EXPECT_EQ(board.mfg_date, manufactured_minutes);

  // Holds a reference, so the checks read the fields of the record itself, not copies.
  struct expected_text {
    const ipmi_field& field;
    const char* text;
  };
  for (const expected_text& e :
       {expected_text{board.manufacturer, "QVR"}, expected_text{board.product_name, "TORK_DUT"},
        expected_text{board.serial_number, "0000000000000000"},
        expected_text{board.part_number, "0000000000000000"}}) {
    EXPECT_EQ(e.field.type, IPMI_TYPE_LANG_SPECIFIC) << e.text;
    EXPECT_EQ(e.field.language, 0u) << e.text;
    EXPECT_EQ(e.field.length, std::strlen(e.text));
    EXPECT_EQ(text_of(e.field), e.text);
  }
  EXPECT_EQ(board.fru_file_id.type, IPMI_TYPE_BINARY);
  EXPECT_EQ(board.fru_file_id.length, 0u);
  EXPECT_EQ(board.custom_fields.num_filled, 0u);
  EXPECT_EQ(fru.chassis.custom_fields.num_filled, 0u);
  EXPECT_EQ(fru.product.custom_fields.num_filled, 0u);
}

TEST_F(Defaults, WithoutATimeTheRecordIsDatedNow) {
  ipmi_wire_context(context, tables, fru, image, sizeof image);
  // Readings on both sides bound the date even if the minute turns during the call.
  const uint32_t before = minutes_now();
  ipmi_set_defaults(context);
  const uint32_t after = minutes_now();
  EXPECT_GE(fru.board.mfg_date, before);
  EXPECT_LE(fru.board.mfg_date, after);
  EXPECT_EQ(fru.multirecord.dc_output.num_filled, 6u) << "the same defaults otherwise";
}

TEST_F(Defaults, SixDcOutputsNumberedInTableOrderAndNothingElse) {
  ipmi_wire_context(context, tables, fru, image, sizeof image);
  // Planted after the wiring, which would zero them; the call under test has to do the clearing.
  tables.dc_output[2].nominal_voltage = 999;  // stale values are cleared
  tables.dc_output[2].standby = 1;
  ipmi_set_defaults_at(context, manufactured_at);

  const ipmi_multirecord_area& area = fru.multirecord;
  EXPECT_EQ(area.dc_output.records, tables.dc_output);
  EXPECT_EQ(area.dc_output.num_filled, 6u);
  EXPECT_EQ(area.dc_output.num_found, 0u);
  for (uint32_t i = 0; i < 6; ++i) {
    // Value-initialised, so with memcmp each field not set here must be 0 as well.
    ipmi_dc_output expected{};
    expected.header.type_id = IPMI_MULTI_DC_OUTPUT;
    expected.output_number = i;
    EXPECT_EQ(std::memcmp(&tables.dc_output[i], &expected, sizeof expected), 0) << "output " << i;
  }
  EXPECT_EQ(area.power_supply.num_filled, 0u);
  EXPECT_EQ(area.dc_load.num_filled, 0u);
  EXPECT_EQ(area.management_access.num_filled, 0u);
  EXPECT_EQ(area.oem.num_filled, 0u);
  EXPECT_EQ(area.generic.num_filled, 0u);
}

TEST_F(Defaults, DcOutputsStayWithinTheTablesCapacity) {
  ipmi_wire_context(context, tables, fru, image, sizeof image);
  // Lowered after the wiring, which sets it to ipmi_table_entries.
  context.dc_output_capacity = 4;
  // Entry 4 is the first beyond the capacity; a loop running on to six outputs would replace 77
  // with 4.
  tables.dc_output[4].output_number = 77;
  ipmi_set_defaults_at(context, manufactured_at);
  EXPECT_EQ(fru.multirecord.dc_output.num_filled, 4u);
  EXPECT_EQ(tables.dc_output[4].output_number, 77u);
}

}  // namespace
