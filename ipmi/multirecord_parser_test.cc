/*
 * Exercises the payload readers one at a time with small byte images, checking decoded members,
 * the bytes left afterwards and the bytes that must stay untouched. A payload object owns the
 * image together with the cursor and remaining count that the readers advance, so several calls on
 * one object continue from where the last successful call stopped. Where a test has to see which
 * bytes a reader wrote, the record is first filled with a non-zero pattern.
 */
#include "ipmi/multirecord_parser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "ipmi/fru_test_images.h"

namespace {

using fru_test::bytes;

// A payload in an exactly-sized heap block, with a cursor walking it.
struct payload {
  // The block has no slack after the last byte, so a reader that goes too far leaves the
  // allocation, which a memory checker can report.
  explicit payload(const bytes& source)
      : storage(fru_test::heap_copy(source)),
        cursor(storage.get()),
        remaining(static_cast<uint32_t>(source.size())) {}

  // Must be declared before cursor: members are initialised in declaration order and cursor is
  // taken from storage.
  std::unique_ptr<uint8_t[]> storage;
  const uint8_t* cursor;
  uint32_t remaining;
};

// Writes the pattern over the record's raw bytes, so Record must be a plain type without pointers
// or members that need construction. A byte that still has the value afterwards was not written by
// the reader.
template <class Record>
Record filled_with(uint8_t value) {
  Record record;
  std::memset(&record, value, sizeof record);
  return record;
}

TEST(PowerSupplyPayload, SplitsEveryMember) {
  // Twenty-five bytes, one more than the payload. The trailing 0xFF must be left over, as the last
  // check confirms.
  payload in({0x34, 0x12, 0x78, 0x56, 0x9A, 0xBC, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
              0x08, 0x3C, 0x41, 0x11, 0x15, 0x21, 0xA3, 0x5C, 0xEF, 0xCD, 0x99, 0xFF});
  ipmi_power_supply_info record{};
  ASSERT_EQ(ipmi_parse_power_supply(in.cursor, in.remaining, &record), ipmi_ok);
  EXPECT_EQ(record.watts, 0x1234u);
  EXPECT_EQ(record.peak_va, 0x5678u);
  EXPECT_EQ(record.inrush_current, 0x9Au);
  EXPECT_EQ(record.inrush_interval_ms, 0xBCu);
  EXPECT_EQ(record.low_input_voltage_1, 0x0201u);
  EXPECT_EQ(record.high_input_voltage_1, 0x0403u);
  EXPECT_EQ(record.low_input_voltage_2, 0x0605u);
  EXPECT_EQ(record.high_input_voltage_2, 0x0807u);
  EXPECT_EQ(record.low_input_frequency, 0x3Cu);
  EXPECT_EQ(record.high_input_frequency, 0x41u);
  EXPECT_EQ(record.ac_drop_tolerance, 0x11u);
  // Flags byte 0x15: bits 4, 2 and 0.
  EXPECT_EQ(record.tach_pulses_polarity, 1u);
  EXPECT_EQ(record.hot_swap_support, 0u);
  EXPECT_EQ(record.autoswitch, 1u);
  EXPECT_EQ(record.power_factor_correction, 0u);
  EXPECT_EQ(record.predictive_fail_support, 1u);
  // Bytes 0x21 and 0xA3: the low nibble 3 goes above 0x21, and the high nibble A is the hold time.
  EXPECT_EQ(record.peak_wattage, 0x321u);
  EXPECT_EQ(record.peak_wattage_hold_time, 0xAu);
  EXPECT_EQ(record.voltage_1, 5u);
  EXPECT_EQ(record.voltage_2, 0xCu);
  EXPECT_EQ(record.combined_wattage, 0xCDEFu);
  EXPECT_EQ(record.predictive_fail_tach_threshold, 0x99u);
  EXPECT_EQ(in.remaining, 1u);
}

// One byte short. Skipping with a null record has to fail just like storing, and neither call may
// move the position, so 23 bytes are still left after both.
TEST(PowerSupplyPayload, NeedsAll24Bytes) {
  payload in(bytes(23, 0));
  ipmi_power_supply_info record{};
  EXPECT_EQ(ipmi_parse_power_supply(in.cursor, in.remaining, &record), ipmi_error);
  EXPECT_EQ(ipmi_parse_power_supply(in.cursor, in.remaining, nullptr), ipmi_error);
  EXPECT_EQ(in.remaining, 23u);
}

TEST(DcOutputPayload, StoresSixteenBitValuesZeroExtended) {
  // The first byte 0x85 has bit 7 set for standby and 5 in its low nibble. The values follow low
  // byte first, the last one filling bytes 11 and 12.
  payload in({0x85, 0x50, 0xFB, 0x0A, 0x00, 0x0B, 0x00, 0x0C, 0x00, 0x0D, 0x00, 0xFF, 0xFF});
  ipmi_dc_output record{};
  ASSERT_EQ(ipmi_parse_dc_output(in.cursor, in.remaining, &record), ipmi_ok);
  EXPECT_EQ(record.standby, 1u);
  EXPECT_EQ(record.output_number, 5u);
  EXPECT_EQ(record.nominal_voltage, 64336) << "0xFB50 is stored as it reads, not as -1200";
  EXPECT_EQ(record.max_negative_deviation, 10u);
  EXPECT_EQ(record.max_positive_deviation, 11u);
  EXPECT_EQ(record.ripple_and_noise, 12u);
  EXPECT_EQ(record.min_current_draw, 13u);
  EXPECT_EQ(record.max_current_draw, 0xFFFFu);
  EXPECT_EQ(in.remaining, 0u);
}

TEST(DcLoadPayload, TakesTheLowNibbleAsOutputNumber) {
  // The upper nibble of 0xF3 is fully set to show that it does not reach the output number. 0x4A,
  // 0x01 is 0x014A, which is 330.
  payload in({0xF3, 0x4A, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  ipmi_dc_load record{};
  ASSERT_EQ(ipmi_parse_dc_load(in.cursor, in.remaining, &record), ipmi_ok);
  EXPECT_EQ(record.output_number, 3u);
  EXPECT_EQ(record.nominal_voltage, 330);
}

TEST(DcPayloads, NeedThirteenBytes) {
  payload in(bytes(12, 0));
  EXPECT_EQ(ipmi_parse_dc_output(in.cursor, in.remaining, nullptr), ipmi_error);
  EXPECT_EQ(ipmi_parse_dc_load(in.cursor, in.remaining, nullptr), ipmi_error);
  EXPECT_EQ(in.remaining, 12u);
}

TEST(ManagementAccessPayload, TerminatesTheText) {
  // Length 12 covers the type byte and eleven letters; 0x33 lies behind the record. As the record
  // is prefilled with 0xAA, the string can end after eleven letters only if the reader wrote the
  // zero.
  payload in(fru_test::concat({{MANAGEMENT_ACCESS_SYSTEM_NAME}, bytes(11, 'n'), {0x33}}));
  auto record = filled_with<ipmi_management_access>(0xAA);
  ASSERT_EQ(ipmi_parse_management_access(in.cursor, in.remaining, 12, &record), ipmi_ok);
  EXPECT_EQ(record.access_type, 2u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data)), std::string(11, 'n'));
  EXPECT_EQ(in.remaining, 1u);
}

// 255 is the largest length a header byte can state: one type byte and 254 characters, which puts
// the terminator at index 254.
TEST(ManagementAccessPayload, StoresTheLongestTextInsideTheRecord) {
  payload in(fru_test::concat({{MANAGEMENT_ACCESS_COMPONENT_NAME}, bytes(254, 'c')}));
  auto record = filled_with<ipmi_management_access>(0xAA);
  ASSERT_EQ(ipmi_parse_management_access(in.cursor, in.remaining, 255, &record), ipmi_ok);
  EXPECT_EQ(record.data[253], 'c');
  EXPECT_EQ(record.data[254], 0);
}

TEST(ManagementAccessPayload, CopiesTheSixteenByteId) {
  bytes id(16, 0);
  for (uint8_t i = 0; i < 16; ++i) {
    id[i] = static_cast<uint8_t>(0xA0 + i);
  }
  // Length 19 is the type, the sixteen id bytes and two more. The surplus bytes are consumed with
  // the record but not copied.
  payload in(fru_test::concat({{MANAGEMENT_ACCESS_ID}, id, {0x44, 0x44}}));
  auto record = filled_with<ipmi_management_access>(0xEE);
  ASSERT_EQ(ipmi_parse_management_access(in.cursor, in.remaining, 19, &record), ipmi_ok);
  EXPECT_EQ(std::memcmp(record.data, id.data(), 16), 0);
  EXPECT_EQ(record.data[16], 0xEE) << "nothing beyond the id is written";
  EXPECT_EQ(in.remaining, 0u);
}

TEST(ManagementAccessPayload, ShortIdKeepsToItsRecord) {
  // Length 5: the type and four id bytes; the bytes after belong to the next
  // record and the id is completed with zeros instead.
  payload in({MANAGEMENT_ACCESS_ID, 1, 2, 3, 4, 0x55, 0x55});
  auto record = filled_with<ipmi_management_access>(0xEE);
  ASSERT_EQ(ipmi_parse_management_access(in.cursor, in.remaining, 5, &record), ipmi_ok);
  // The twelve elements not listed are zero, so the comparison also checks the zero fill over the
  // 0xEE pattern.
  const uint8_t expected[16] = {1, 2, 3, 4};
  EXPECT_EQ(std::memcmp(record.data, expected, 16), 0);
  EXPECT_EQ(in.remaining, 2u);
}

TEST(ManagementAccessPayload, RejectsAStoredRecordWithoutAValidType) {
  // The values next to the valid range 1 to 7, and the largest byte. A rejected call consumes
  // nothing, which lets the skipping call below run on the same payload.
  for (const bytes& image : {bytes{0, 'x'}, bytes{8, 'x'}, bytes{0xFF, 'x'}}) {
    payload in(image);
    ipmi_management_access record{};
    EXPECT_EQ(ipmi_parse_management_access(in.cursor, in.remaining, 2, &record), ipmi_error)
        << int{image[0]};
    // Skipped, the record's content is not looked at.
    EXPECT_EQ(ipmi_parse_management_access(in.cursor, in.remaining, 2, nullptr), ipmi_ok);
  }
  // The byte in the image is a valid type, but with length 0 it does not belong to this record, so
  // the reader must not accept it.
  payload empty({MANAGEMENT_ACCESS_ID});
  ipmi_management_access record{};
  EXPECT_EQ(ipmi_parse_management_access(empty.cursor, empty.remaining, 0, &record), ipmi_error)
      << "a record of length 0 has no access type";
}

TEST(OemPayload, SplitsIdAndData) {
  // Length 6 is three id bytes and three data bytes. The id is 0x57 + 1 * 256 = 343, and 0x99
  // stays unread.
  payload in({0x57, 0x01, 0x00, 0xD1, 0xD2, 0xD3, 0x99});
  auto record = filled_with<ipmi_oem_record>(0xEE);
  ASSERT_EQ(ipmi_parse_oem(in.cursor, in.remaining, 6, &record), ipmi_ok);
  EXPECT_EQ(record.manufacturer_id, 343u);
  EXPECT_EQ(record.data[0], 0xD1);
  EXPECT_EQ(record.data[2], 0xD3);
  EXPECT_EQ(record.data[3], 0xEE);
  EXPECT_EQ(in.remaining, 1u);
}

// Length 2 cannot hold the 3-byte id even though the image has three bytes left: the record's
// length decides. The refused call leaves data alone, and skipping then takes two bytes and leaves
// one.
TEST(OemPayload, RejectsAStoredRecordTooShortForItsId) {
  payload in({0x57, 0x01, 0x00});
  auto record = filled_with<ipmi_oem_record>(0xEE);
  EXPECT_EQ(ipmi_parse_oem(in.cursor, in.remaining, 2, &record), ipmi_error);
  EXPECT_EQ(record.data[0], 0xEE);
  EXPECT_EQ(ipmi_parse_oem(in.cursor, in.remaining, 2, nullptr), ipmi_ok);
  EXPECT_EQ(in.remaining, 1u);
}

TEST(GenericPayload, CopiesTheWholePayload) {
  // The longest payload a one-byte length allows. Bytes counting from 0 to 254 make a shifted copy
  // visible, and data[255] shows that the copy stops in time.
  bytes data(255, 0);
  for (size_t i = 0; i < data.size(); ++i) {
    data[i] = static_cast<uint8_t>(i);
  }
  payload in(data);
  auto record = filled_with<ipmi_generic_record>(0xEE);
  ASSERT_EQ(ipmi_parse_generic(in.cursor, in.remaining, 255, &record), ipmi_ok);
  EXPECT_EQ(std::memcmp(record.data, data.data(), 255), 0);
  EXPECT_EQ(record.data[255], 0xEE);
}

TEST(VariablePayloads, NeedTheirLength) {
  // Four bytes against a length of 5. The value 1 is a valid access type and 5 is long enough for
  // an OEM id, so the bounds test is the only reason left for these errors.
  payload in(bytes(4, 1));
  ipmi_management_access access{};
  ipmi_oem_record oem{};
  ipmi_generic_record generic{};
  EXPECT_EQ(ipmi_parse_management_access(in.cursor, in.remaining, 5, &access), ipmi_error);
  EXPECT_EQ(ipmi_parse_oem(in.cursor, in.remaining, 5, &oem), ipmi_error);
  EXPECT_EQ(ipmi_parse_generic(in.cursor, in.remaining, 5, &generic), ipmi_error);
  EXPECT_EQ(ipmi_parse_generic(in.cursor, in.remaining, 5, nullptr), ipmi_error);
  EXPECT_EQ(in.remaining, 4u);
}

}  // namespace
