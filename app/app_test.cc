/*
 * Both tests look at the global app rather than a fresh record, so they hold only while nothing
 * else in the process has changed it.
 */
#include "app/app.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(App, StartsWithTheFruRecordWiredToItsOwnStorage) {
  EXPECT_EQ(app.fru_context.image, app.dut_eeprom);
  EXPECT_EQ(app.fru_context.image_size, 1024u);
  EXPECT_EQ(app.fru_context.fru, &app.fru);
  EXPECT_EQ(app.fru_context.custom_field_table, app.fru_tables.custom_fields);
  EXPECT_EQ(app.fru_context.custom_field_capacity, 32u);
  EXPECT_EQ(app.fru_context.generic_table, app.fru_tables.generic);
  EXPECT_EQ(app.fru.multirecord.dc_output.records, app.fru_tables.dc_output);
  EXPECT_EQ(app.fru.multirecord.dc_output.num_filled, 6u);
  // Four bytes are compared, so the zero that ends the text is checked along with its three
  // letters.
  EXPECT_EQ(std::memcmp(app.fru.board.manufacturer.data, "QVR", 4), 0);
}

TEST(App, StartsWithZeroBuffersAndNoOptions) {
  for (uint8_t byte : app.cypress_eeprom) EXPECT_EQ(byte, 0);
  for (uint8_t byte : app.dut_eeprom) EXPECT_EQ(byte, 0);
  EXPECT_FALSE(app.cy_given || app.dut_given || app.dut_image_given || app.do_dump);
  EXPECT_FALSE(app.i2c_address_text.has_value());
}

}  // namespace
