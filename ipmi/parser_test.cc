/*
 * Tests ipmi_parse on images built byte by byte with the fru_test helpers. The Parse fixture wires
 * an image to a context, a record and tables, runs the parser, and leaves the tests to look at the
 * record and at how far the context's cursors moved. Most tests follow one rule each, such as the
 * shared custom-field table, records beyond a table's capacity, or what remains after a failure.
 * The ParseBound tests at the end run a list of small images that just meet a size limit or value
 * rule, or just miss it.
 */
#include "ipmi/parser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ipmi/fru_test_images.h"

namespace {

using fru_test::bytes;
using fru_test::common_header;
using fru_test::concat;
using fru_test::padded;
using fru_test::record;
using fru_test::text;
using fru_test::text_of;

constexpr uint32_t mfg_date = 16289474;  // 2026-12-21 03:14 UTC

// A header naming only a multirecord area at byte 8, and its records.
bytes multirecord_image(const std::vector<bytes>& records) {
  // The records are joined as given, with no end-of-list bit added. A caller that wants the list
  // to end must pass true for its last record, or the parser reads on behind it.
  bytes image = common_header(0, 0, 0, 0, 1);
  for (const bytes& r : records) {
    image.insert(image.end(), r.begin(), r.end());
  }
  return image;
}

// A header naming only a board area at byte 8, and the area's bytes.
bytes board_image(const bytes& area) { return concat({common_header(0, 0, 1, 0, 0), area}); }

// GoogleTest builds a new fixture for each test, so no table entry or cursor passes from one test
// to another.
class Parse : public testing::Test {
 protected:
  // Wires a fresh context each time, which puts the custom-field cursor back to the start. Tests
  // that need the cursor or a changed context kept use storage->load and call ipmi_parse
  // themselves.
  int parse(const bytes& image) {
    storage->wire(image);
    return ipmi_parse(&storage->context);
  }
  const ipmi_fru& fru() const { return storage->fru; }
  ipmi_tables& tables() { return storage->tables; }

  // On the heap, since the storage holds the full tables along with the record.
  std::unique_ptr<fru_test::parse_storage> storage = std::make_unique<fru_test::parse_storage>();
};

TEST_F(Parse, ReadsTheDefaultImageBack) {
  const bytes image = fru_test::default_image(mfg_date);
  // 8 bytes of common header, 56 of board area and six records of 18 bytes: 8 + 56 + 108 = 172.
  ASSERT_EQ(image.size(), 172u);
  ASSERT_EQ(parse(padded(image, 1024)), ipmi_ok);

  const ipmi_common_header& header = fru().common_header;
  EXPECT_EQ(header.format_version, 1u);
  EXPECT_EQ(header.internal_offset, 0u);
  EXPECT_EQ(header.chassis_offset, 0u);
  EXPECT_EQ(header.board_offset, 8u);
  EXPECT_EQ(header.product_offset, 0u);
  EXPECT_EQ(header.multirecord_offset, 64u);
  // The checksum brings the header's bytes to zero modulo 256. The others are version 1, board
  // offset 1 and multirecord offset 8 in units of 8 bytes, so 256 - 10 = 246, which is 0xF6.
  EXPECT_EQ(header.checksum, 0xF6u);

  const ipmi_board_area& board = fru().board;
  EXPECT_EQ(board.format_version, 1u);
  EXPECT_EQ(board.length, 56u);
  EXPECT_EQ(board.language, 0u);
  EXPECT_EQ(board.mfg_date, mfg_date);
  const std::pair<const ipmi_field*, const char*> texts[] = {
      {&board.manufacturer, "QVR"},
      {&board.product_name, "TORK_DUT"},
      {&board.serial_number, "0000000000000000"},
      {&board.part_number, "0000000000000000"}};
  for (const auto& [field, expected] : texts) {
    EXPECT_EQ(field->type, IPMI_TYPE_LANG_SPECIFIC) << expected;
    EXPECT_EQ(field->language, 0u) << expected;
    EXPECT_EQ(text_of(*field), expected);
  }
  EXPECT_EQ(board.fru_file_id.type, IPMI_TYPE_BINARY);
  EXPECT_EQ(board.fru_file_id.length, 0u);
  EXPECT_EQ(board.custom_fields.num_found, 0u);
  // With nothing stored the custom-field list stays null, unlike the multirecord lists, which get
  // their table's address even when empty.
  EXPECT_EQ(board.custom_fields.fields, nullptr);
  // The board area runs from byte 8 for 56 bytes, so its last byte is 63.
  EXPECT_EQ(board.checksum, image[63]);

  const ipmi_multirecord_area& multi = fru().multirecord;
  EXPECT_EQ(multi.dc_output.num_found, 6u);
  ASSERT_EQ(multi.dc_output.num_filled, 6u);
  ASSERT_EQ(multi.dc_output.records, tables().dc_output);
  for (uint32_t i = 0; i < 6; ++i) {
    const ipmi_dc_output& output = multi.dc_output.records[i];
    EXPECT_EQ(output.header.type_id, IPMI_MULTI_DC_OUTPUT);
    // The sixth record has the top bit set, which ends the list; without it the padding would be
    // read as records.
    EXPECT_EQ(output.header.rev, i < 5 ? 0x02u : 0x82u);
    EXPECT_EQ(output.header.length, 13u);
    // The payload's bytes add up to the output number i, and the checksum takes that sum to zero
    // modulo 256: 0 for record 0, 255 for record 1, 251 for record 5.
    EXPECT_EQ(output.header.record_checksum, (256 - i) % 256);
    EXPECT_EQ(output.output_number, i);
    EXPECT_EQ(output.nominal_voltage, 0);
  }
  // Kinds the image does not contain must not be counted, so a record sorted into the wrong list
  // shows here.
  for (const auto* list :
       {&multi.power_supply.num_found, &multi.dc_load.num_found, &multi.management_access.num_found,
        &multi.oem.num_found, &multi.generic.num_found}) {
    EXPECT_EQ(*list, 0u);
  }
  EXPECT_EQ(multi.generic.records, tables().generic) << "every list points at its table";
}

TEST_F(Parse, ReadsAFullImageOfEveryKind) {
  ASSERT_EQ(parse(fru_test::full_image(mfg_date)), ipmi_ok);
  EXPECT_EQ(fru().chassis.custom_fields.num_filled, 1u);
  EXPECT_EQ(fru().board.custom_fields.num_filled, 2u);
  EXPECT_EQ(fru().product.custom_fields.num_filled, 1u);
  EXPECT_EQ(text_of(fru().product.asset_tag), "ASSET-99");
  const ipmi_multirecord_area& multi = fru().multirecord;
  // The records cycle through the kinds until the image is full.
  for (uint32_t filled :
       {multi.power_supply.num_filled, multi.dc_output.num_filled, multi.dc_load.num_filled,
        multi.oem.num_filled, multi.generic.num_filled}) {
    // More than one of each kind means the cycle came round again, so the parser found its place
    // after every kind of payload.
    EXPECT_GT(filled, 1u);
  }
  ASSERT_GT(multi.management_access.num_filled, 2u);
  // 343 is 0x000157, stored as the bytes 0x57, 0x01, 0x00.
  EXPECT_EQ(multi.oem.records[0].manufacturer_id, 343u);
  EXPECT_EQ(multi.management_access.records[1].access_type, MANAGEMENT_ACCESS_ID);
  // The top bit of these 16 bits is set, and the value must come back as 64336, not as a negative
  // number.
  EXPECT_EQ(multi.dc_load.records[0].nominal_voltage, 0xFB50);
}

TEST_F(Parse, RefusesABlankEeprom) {
  EXPECT_EQ(parse(bytes(1024, 0xFF)), ipmi_error);
  // 255 * 8 = 2040. The header is filled in before the first area is looked up, so the offset that
  // caused the failure can still be read from the record.
  EXPECT_EQ(fru().common_header.chassis_offset, 2040u);
}

TEST_F(Parse, ClearsWhatAnEarlierParseLeft) {
  ASSERT_EQ(parse(padded(fru_test::default_image(mfg_date), 1024)), ipmi_ok);
  // With every offset zero no area is read, so nothing in the second image can overwrite the first
  // one's values; the zeros below must come from clearing the record.
  ASSERT_EQ(parse(bytes(1024, 0)), ipmi_ok);
  const ipmi_fru& record = fru();
  EXPECT_EQ(record.common_header.format_version, 0u);
  EXPECT_EQ(record.common_header.board_offset, 0u);
  EXPECT_EQ(record.common_header.multirecord_offset, 0u);
  EXPECT_EQ(record.board.mfg_date, 0u);
  for (const ipmi_field* field : {&record.board.manufacturer, &record.board.product_name,
                                  &record.board.serial_number, &record.board.part_number}) {
    EXPECT_EQ(field->type, 0);
    EXPECT_EQ(field->length, 0u);
    // The whole data array is checked, not just the bytes within length, so no text of the old
    // image may remain behind a zero length.
    for (uint8_t byte : field->data) {
      EXPECT_EQ(byte, 0);
    }
  }
  EXPECT_EQ(record.multirecord.dc_output.num_found, 0u);
  EXPECT_EQ(record.multirecord.dc_output.num_filled, 0u);
  // Null rather than the table's address, because the multirecord reader did not run this time.
  EXPECT_EQ(record.multirecord.dc_output.records, nullptr);
}

TEST_F(Parse, LeavesTheRecordAloneWithoutAHeader) {
  // Seven bytes are one short of a common header. ipmi_parse refuses them before it clears the
  // record, so the 99 set below must survive.
  storage->wire(bytes(7, 0));
  storage->fru.board.mfg_date = 99;
  EXPECT_EQ(ipmi_parse(&storage->context), ipmi_error);
  EXPECT_EQ(fru().board.mfg_date, 99u);
  storage->context.fru = nullptr;
  // Eight zero bytes would parse, so the refusal here is due to the null record alone. load brings
  // in the new image without wiring the record again.
  storage->load(bytes(8, 0));
  EXPECT_EQ(ipmi_parse(&storage->context), ipmi_error);
  EXPECT_EQ(ipmi_parse(nullptr), ipmi_error);
}

TEST_F(Parse, ReadsAllThreeInfoAreasWithTheirLanguages) {
  const bytes chassis = fru_test::chassis_area(IPMI_CHASSIS_RACK_MOUNT_CHASSIS,
                                               {text("CPN"), text("CSN"), text("cc")});
  // The texts have at least two characters for a reason: a text field of one character would have
  // the type and length byte 0xC1, which is the end-of-fields marker. The date 0x123456 has three
  // different bytes, so a wrong byte order would show.
  const bytes board = fru_test::board_area(0x123456, 25,
                                           {text("Mm"), text("Pp"), text("Ss"), text("Nn"),
                                            fru_test::field(IPMI_TYPE_BINARY, {9}), text("bc")});
  const bytes product = fru_test::product_area(
      2, {text("PM"), text("PP"), text("PMN"), text("PV"), text("PS"), text("PA"),
          fru_test::field(IPMI_TYPE_BINARY, {}), text("pc1"), text("pc2")});
  // The header counts offsets in units of 8 bytes and area sizes are multiples of 8, so nothing is
  // lost in the division. The chassis area has 16 bytes here, which puts the board at byte 24, or
  // unit 3.
  const auto units = [](size_t offset) { return static_cast<uint8_t>(offset / 8); };
  const uint8_t board_at = units(8 + chassis.size());
  const uint8_t product_at = units(8 + chassis.size() + board.size());
  ASSERT_EQ(parse(concat({common_header(0, 1, board_at, product_at, 0), chassis, board, product})),
            ipmi_ok);

  const ipmi_chassis_area& c = fru().chassis;
  EXPECT_EQ(c.chassis_type, IPMI_CHASSIS_RACK_MOUNT_CHASSIS);
  // The length byte counts the whole area in units of 8 bytes, so it must give back the size of
  // the built area, checksum included.
  EXPECT_EQ(c.length, chassis.size());
  EXPECT_EQ(c.checksum, chassis.back());
  EXPECT_EQ(text_of(c.serial_number), "CSN");

  const ipmi_board_area& b = fru().board;
  EXPECT_EQ(b.mfg_date, 0x123456u);
  EXPECT_EQ(b.manufacturer.language, 25u);
  EXPECT_EQ(b.serial_number.language, 0u) << "serial numbers are always English";
  EXPECT_EQ(b.part_number.language, 25u);
  EXPECT_EQ(b.fru_file_id.language, 0u);
  // The file id is a binary field, so its byte is kept as the number 9 and not as a character.
  EXPECT_EQ(b.fru_file_id.data[0], 9);
  EXPECT_EQ(b.checksum, board.back());

  const ipmi_product_area& p = fru().product;
  EXPECT_EQ(p.language, 2u);
  EXPECT_EQ(text_of(p.part_model_number), "PMN");
  EXPECT_EQ(p.version.language, 2u);
  EXPECT_EQ(p.serial_number.language, 0u);
  EXPECT_EQ(text_of(p.asset_tag), "PA");
  EXPECT_EQ(p.asset_tag.language, 2u);
  EXPECT_EQ(p.fru_file_id.language, 0u);

  // One table, the areas' entries one after another in area order.
  EXPECT_EQ(c.custom_fields.fields, tables().custom_fields);
  // The chassis header has no language byte, so its custom fields take language 0; those of the
  // board below take the board's 25.
  EXPECT_EQ(c.custom_fields.fields[0].language, 0u);
  EXPECT_EQ(b.custom_fields.fields, tables().custom_fields + 1);
  EXPECT_EQ(b.custom_fields.fields[0].language, 25u);
  ASSERT_EQ(p.custom_fields.num_filled, 2u);
  EXPECT_EQ(p.custom_fields.fields, tables().custom_fields + 2);
  EXPECT_EQ(text_of(p.custom_fields.fields[1]), "pc2");
  // One entry for the chassis, one for the board and two for the product: the cursor has moved by
  // four and the capacity has dropped by the same number.
  EXPECT_EQ(storage->context.custom_field_table, tables().custom_fields + 4);
  EXPECT_EQ(storage->context.custom_field_capacity, ipmi_table_entries - 4);
}

TEST_F(Parse, ContinuesTheCustomFieldTableOnASecondParse) {
  const bytes image =
      board_image(fru_test::board_area(0, 0,
                                       {text("Mm"), text("Pp"), text("Ss"), text("Nn"), text("Ff"),
                                        text("x1"), text("x2"), text("x3")}));
  ASSERT_EQ(parse(image), ipmi_ok);
  // load swaps the image but leaves the cursors where the first parse put them; wire would reset
  // them and the test would show nothing.
  storage->load(image);
  ASSERT_EQ(ipmi_parse(&storage->context), ipmi_ok);
  // The first parse used entries 0 to 2, so the second stores the same three fields in 3 to 5, and
  // six entries are gone from the capacity.
  EXPECT_EQ(fru().board.custom_fields.fields, tables().custom_fields + 3);
  EXPECT_EQ(text_of(tables().custom_fields[5]), "x3");
  EXPECT_EQ(storage->context.custom_field_capacity, ipmi_table_entries - 6);
  // The multirecord tables start afresh on every parse.
  EXPECT_EQ(storage->context.dc_output_table, tables().dc_output);
}

TEST_F(Parse, LaterAreaFindsTheCustomFieldTableFull) {
  std::vector<bytes> fields{text("CPN"), text("CSN")};
  // One more custom field than the table's 32 entries. Each carries its own index as data, so a
  // stored entry shows which field it came from.
  for (int i = 0; i < 33; ++i) {
    fields.push_back(fru_test::field(IPMI_TYPE_BINARY, {static_cast<uint8_t>(i)}));
  }
  const bytes chassis = fru_test::chassis_area(1, fields);
  const bytes board = fru_test::board_area(
      0, 0, {text("Mm"), text("Pp"), text("Ss"), text("Nn"), text("Ff"), text("late")});
  // The common header takes one unit, hence the 1 added to the chassis size in units: 80 bytes are
  // 10 units, so the board is at unit 11, byte 88.
  ASSERT_EQ(parse(concat({common_header(0, 1, static_cast<uint8_t>(1 + chassis.size() / 8), 0, 0),
                          chassis, board})),
            ipmi_ok);
  // Fields are counted even without room for them. The 33rd, with data 32, is passed over, and
  // entry 31 still holds 31.
  EXPECT_EQ(fru().chassis.custom_fields.num_found, 33u);
  EXPECT_EQ(fru().chassis.custom_fields.num_filled, 32u);
  EXPECT_EQ(tables().custom_fields[31].data[0], 31);
  // A full table is not an error. The board's custom field is counted but not stored, so the list
  // has no entries to point at.
  EXPECT_EQ(fru().board.custom_fields.num_found, 1u);
  EXPECT_EQ(fru().board.custom_fields.num_filled, 0u);
  EXPECT_EQ(fru().board.custom_fields.fields, nullptr);
  // Fixed fields live in the record itself and do not depend on space in the table.
  EXPECT_EQ(text_of(fru().board.part_number), "Nn");
}

TEST_F(Parse, MarkerInTheFirstFieldEmptiesTheArea) {
  // Manufacturer place holds 0xC1: every fixed field stays empty, the marker
  // ends the custom fields. The 8-byte area needs the rest of the EEPROM
  // behind it to reach the board area's minimum of 13 bytes.
  ASSERT_EQ(parse(padded(board_image(fru_test::board_area(0, 0, {})), 1024)), ipmi_ok);
  const ipmi_board_area& board = fru().board;
  for (const ipmi_field* field : {&board.manufacturer, &board.product_name, &board.serial_number,
                                  &board.part_number, &board.fru_file_id}) {
    EXPECT_EQ(field->type, 0);
    EXPECT_EQ(field->length, 0u);
  }
  EXPECT_EQ(board.custom_fields.num_found, 0u);
  // Six header bytes, the marker and the checksum: the smallest area the builder makes, with no
  // padding needed.
  EXPECT_EQ(board.length, 8u);
}

TEST_F(Parse, AreaChecksumNeedsALengthAndABytePresent) {
  bytes image = padded(board_image(fru_test::board_area(0, 0, {})), 1024);
  // Byte 9 is the area's length byte. With length 0 there is no last byte, and length - 1 would
  // wrap to a huge unsigned index, so the checksum is set to 0 instead.
  image[8 + 1] = 0;
  ASSERT_EQ(parse(image), ipmi_ok);
  EXPECT_EQ(fru().board.checksum, 0u);
  image[8 + 1] = 127;  // 1016 bytes: the last is image byte 1023
  image[1023] = 0x5A;
  ASSERT_EQ(parse(image), ipmi_ok);
  EXPECT_EQ(fru().board.checksum, 0x5Au);
  image[8 + 1] = 128;  // one byte past the image
  ASSERT_EQ(parse(image), ipmi_ok);
  // The length is kept as the image states it. The checksum would be at byte 8 + 1023 = 1031,
  // outside the 1024 bytes, so it is left at 0 and the parse still succeeds.
  EXPECT_EQ(fru().board.length, 1024u);
  EXPECT_EQ(fru().board.checksum, 0u);
}

TEST_F(Parse, SkipsMultirecordsBeyondTheTable) {
  std::vector<bytes> records;
  for (uint8_t i = 0; i < 33; ++i) {
    // The voltage repeats the record's index, so the check on entry 31 proves that the first 32
    // records were kept, in order.
    records.push_back(record(IPMI_MULTI_DC_OUTPUT, fru_test::dc_output_payload(i % 16, i)));
  }
  // The end-of-list bit is on a record of another kind behind the 33 outputs. It is found only if
  // the parser steps correctly over the output it could not store.
  records.push_back(record(IPMI_MULTI_DC_LOAD, fru_test::dc_output_payload(7), true));
  ASSERT_EQ(parse(multirecord_image(records)), ipmi_ok);
  const ipmi_multirecord_area& multi = fru().multirecord;
  EXPECT_EQ(multi.dc_output.num_found, 33u);
  EXPECT_EQ(multi.dc_output.num_filled, 32u);
  EXPECT_EQ(multi.dc_output.records[31].nominal_voltage, 31);
  ASSERT_EQ(multi.dc_load.num_filled, 1u);
  EXPECT_EQ(multi.dc_load.records[0].output_number, 7u);
  EXPECT_EQ(multi.dc_load.records[0].header.rev, 0x82u);
}

TEST_F(Parse, ReadsZerosBehindAnUnendedListAsPowerSupplies) {
  bytes image = padded(fru_test::default_image(mfg_date), 1024);
  image[64 + 5 * 18 + 1] = 0x02;  // the last record loses its end-of-list bit
  // Zero bytes make a valid-looking header: type 0 is a power supply and the end-of-list bit is
  // clear, so the parser continues until the image runs out.
  EXPECT_EQ(parse(image), ipmi_error);
  // 852 zero bytes behind the records: 29 records of 5 + 24 bytes, then a
  // header with 6 bytes behind it.
  EXPECT_EQ(fru().multirecord.dc_output.num_filled, 6u);
  // A record is counted once its header is read and stored once its payload is there. The last one
  // has a header but 6 of its 24 bytes, hence 30 found and 29 filled.
  EXPECT_EQ(fru().multirecord.power_supply.num_found, 30u);
  EXPECT_EQ(fru().multirecord.power_supply.num_filled, 29u);
}

TEST_F(Parse, PowerSupplyTakes24BytesWhateverItsHeaderSays) {
  bytes payload(24, 0);
  // Low byte first: 0xE8 and 0x03 make 0x03E8, which is 1000 watts.
  payload[0] = 0xE8;
  payload[1] = 0x03;
  const bytes next = record(IPMI_MULTI_DC_LOAD, fru_test::dc_output_payload(4), true);
  // The header claims 10 bytes, but 24 follow. A parser that stepped by the stated length would
  // take the next header from inside this payload and miss the DC load behind it.
  ASSERT_EQ(parse(multirecord_image(
                {fru_test::raw_record(IPMI_MULTI_POWER_SUPPLY_INFO, 0x02, 10, payload), next})),
            ipmi_ok);
  ASSERT_EQ(fru().multirecord.power_supply.num_filled, 1u);
  // The stated length is stored unchanged, although it did not decide how many bytes were taken.
  EXPECT_EQ(fru().multirecord.power_supply.records[0].header.length, 10u);
  EXPECT_EQ(fru().multirecord.power_supply.records[0].watts, 1000u);
  ASSERT_EQ(fru().multirecord.dc_load.num_filled, 1u);
  EXPECT_EQ(fru().multirecord.dc_load.records[0].output_number, 4u);
}

TEST_F(Parse, ManagementAccessTextAndTheRecordBehindIt) {
  const bytes name = concat({{MANAGEMENT_ACCESS_SYSTEM_NAME}, bytes(11, 'q')});
  ASSERT_EQ(parse(multirecord_image(
                {record(IPMI_MULTI_MANAGEMENT_ACCESS, name),
                 record(IPMI_MULTI_DC_OUTPUT, fru_test::dc_output_payload(9), true)})),
            ipmi_ok);
  ASSERT_EQ(fru().multirecord.management_access.num_filled, 1u);
  const ipmi_management_access& access = fru().multirecord.management_access.records[0];
  // The length counts the type byte along with the eleven characters.
  EXPECT_EQ(access.header.length, 12u);
  EXPECT_EQ(access.access_type, MANAGEMENT_ACCESS_SYSTEM_NAME);
  // The string is built up to the first zero byte, so it also checks that the stored text is
  // terminated right behind its eleven characters.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(access.data)), std::string(11, 'q'));
  ASSERT_EQ(fru().multirecord.dc_output.num_filled, 1u);
  EXPECT_EQ(fru().multirecord.dc_output.records[0].output_number, 9u);
}

TEST_F(Parse, ShortIdRecordTakesNothingOfTheNextRecord) {
  const bytes next = record(IPMI_MULTI_DC_OUTPUT, fru_test::dc_output_payload(3), true);
  // An id has room for 16 bytes, but this record brings two after its type byte. Reading the full
  // 16 would run into the next record's header.
  ASSERT_EQ(parse(multirecord_image(
                {record(IPMI_MULTI_MANAGEMENT_ACCESS, {MANAGEMENT_ACCESS_ID, 0x11, 0x22}), next})),
            ipmi_ok);
  const ipmi_management_access& access = fru().multirecord.management_access.records[0];
  // The other 14 elements are zero, so the comparison also requires the rest of the id to be zero.
  const uint8_t expected[16] = {0x11, 0x22};
  EXPECT_EQ(std::memcmp(access.data, expected, sizeof expected), 0);
  EXPECT_EQ(fru().multirecord.dc_output.records[0].output_number, 3u);
}

TEST_F(Parse, SortsRecordKindsByTypeId) {
  // The type ids include the limits of the OEM range: 0xFF must still count as OEM, while 0xBF,
  // one below 0xC0, must go to the generic list together with the base compatibility record.
  ASSERT_EQ(parse(multirecord_image({
                record(IPMI_MULTI_OEM, {0x57, 0x01, 0x00, 0xA1, 0xA2, 0xA3}),
                record(0xFF, {1, 2, 3}),
                record(IPMI_MULTI_BASE_COMPATIBILITY, {4, 5}),
                record(0xBF, {}),
                record(IPMI_MULTI_MANAGEMENT_ACCESS, {MANAGEMENT_ACCESS_SYSTEM_MANAGEMENT_URL}),
                record(IPMI_MULTI_POWER_SUPPLY_INFO, bytes(24, 0), true),
            })),
            ipmi_ok);
  const ipmi_multirecord_area& multi = fru().multirecord;
  ASSERT_EQ(multi.oem.num_filled, 2u);
  EXPECT_EQ(multi.oem.records[0].manufacturer_id, 343u);
  // The length includes the three id bytes, so a length of 6 leaves three data bytes, of which
  // data[2] is the last.
  EXPECT_EQ(multi.oem.records[0].header.length, 6u);
  EXPECT_EQ(multi.oem.records[0].data[2], 0xA3);
  EXPECT_EQ(multi.oem.records[1].header.type_id, 0xFFu);
  // The payload 1, 2, 3 is all id, read low byte first as 0x030201, with no data behind it.
  EXPECT_EQ(multi.oem.records[1].manufacturer_id, 0x030201u);
  ASSERT_EQ(multi.generic.num_filled, 2u);
  EXPECT_EQ(multi.generic.records[0].header.type_id, IPMI_MULTI_BASE_COMPATIBILITY);
  EXPECT_EQ(multi.generic.records[0].data[1], 5);
  EXPECT_EQ(multi.generic.records[1].header.type_id, 0xBFu);
  ASSERT_EQ(multi.management_access.num_filled, 1u);
  // The record has its type byte and nothing more, so the text must be just the terminating zero.
  EXPECT_EQ(multi.management_access.records[0].data[0], 0) << "an empty URL";
  EXPECT_EQ(multi.power_supply.num_filled, 1u);
}

TEST_F(Parse, SkippedRecordsAreNotValidated) {
  // Either record would fail the parse if it were stored: access type 0 is not valid, and two
  // bytes are too few for an OEM id. The 0x82 of the second one ends the list.
  storage->wire(multirecord_image({record(IPMI_MULTI_MANAGEMENT_ACCESS, {0, 1}),
                                   fru_test::raw_record(IPMI_MULTI_OEM, 0x82, 2, {1, 2})}));
  // Set after wire, which fills in the capacities. Without room a record is counted and stepped
  // over by its header length, and its content is not looked at.
  storage->context.management_access_capacity = 0;
  storage->context.oem_capacity = 0;
  ASSERT_EQ(ipmi_parse(&storage->context), ipmi_ok);
  EXPECT_EQ(fru().multirecord.management_access.num_found, 1u);
  EXPECT_EQ(fru().multirecord.oem.num_found, 1u);
  EXPECT_EQ(fru().multirecord.oem.num_filled, 0u);
}

TEST_F(Parse, KeepsWhatWasReadBeforeAFailure) {
  ASSERT_EQ(parse(multirecord_image({record(IPMI_MULTI_DC_OUTPUT, fru_test::dc_output_payload(2)),
                                     record(IPMI_MULTI_MANAGEMENT_ACCESS, {0}, true)})),
            ipmi_error);
  EXPECT_EQ(fru().multirecord.dc_output.num_filled, 1u);
  // The record is counted before its access type 0 is refused, so found is one ahead of filled.
  // The DC output before it stays in its list despite the error.
  EXPECT_EQ(fru().multirecord.management_access.num_found, 1u);
  EXPECT_EQ(fru().multirecord.management_access.num_filled, 0u);
  EXPECT_EQ(fru().common_header.multirecord_offset, 8u);
}

// Each bound of the parser, met exactly (parses) and missed by one byte.
struct BoundCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  bytes image;
  int result;
};

std::vector<BoundCase> bound_cases() {
  // The minimum is the header, one byte per fixed field, the marker and the checksum: 3 + 2 + 2 =
  // 7 for the chassis, 3 + 7 + 2 = 12 for the product and 6 + 5 + 2 = 13 for the board. Putting
  // the marker in the first field's place makes the remaining bytes mere filling.
  const bytes chassis_min{1, 1, 1, 0xC1, 0, 0, 0};                  // 7 bytes
  const bytes product_min{1, 2, 0, 0xC1, 0, 0, 0, 0, 0, 0, 0, 0};   // 12 bytes
  const bytes board_min{1, 2, 0, 0, 0, 0, 0xC1, 0, 0, 0, 0, 0, 0};  // 13 bytes
  const bytes ten = bytes(10, 'x');
  // Takes the number of bytes to drop from the end, so a drop of 1 turns an image that just fits
  // into one that just misses.
  const auto cut = [](bytes image, size_t drop) {
    image.resize(image.size() - drop);
    return image;
  };
  // Type 0x10 is a generic record, whose payload size comes from its header. Cutting one byte
  // leaves two of the three it states.
  const bytes full_multi = multirecord_image({record(0x10, {1, 2, 3}, true)});
  // The cases come mostly in pairs around a limit. An offset equal to the image size already lies
  // outside, while an internal offset of 0xFF does no harm because it is not followed. 0xCA
  // announces ten characters, so nine fail, and ten without a marker fail as well. Power supplies
  // need 24 payload bytes and DC records 13, even though the header length in those cases is 0.
  // Access types 1 to 7 are valid, so 7 passes, and 0 and 8 fail.
  std::vector<BoundCase> cases = {
      {"HeaderOnly", bytes(8, 0), ipmi_ok},
      {"HeaderShort", bytes(7, 0), ipmi_error},
      {"OffsetAtImageEnd", common_header(0, 0, 1, 0, 0), ipmi_error},
      {"InternalOffsetIsNotRead", common_header(0xFF, 0, 0, 0, 0), ipmi_ok},
      {"ChassisMinimum", concat({common_header(0, 1, 0, 0, 0), chassis_min}), ipmi_ok},
      {"ChassisShort", concat({common_header(0, 1, 0, 0, 0), cut(chassis_min, 1)}), ipmi_error},
      {"BoardMinimum", board_image(board_min), ipmi_ok},
      {"BoardShort", board_image(cut(board_min, 1)), ipmi_error},
      {"BoardAt1016", padded(common_header(0, 0, 127, 0, 0), 1024), ipmi_error},
      {"ProductMinimum", concat({common_header(0, 0, 0, 1, 0), product_min}), ipmi_ok},
      {"ProductShort", concat({common_header(0, 0, 0, 1, 0), cut(product_min, 1)}), ipmi_error},
      {"FieldFits", board_image(concat({{1, 2, 0, 0, 0, 0, 0xCA}, ten, {0xC1}})), ipmi_ok},
      {"FieldPastImage", board_image(concat({{1, 2, 0, 0, 0, 0, 0xCA}, cut(ten, 1)})), ipmi_error},
      {"MarkerMissing", board_image(concat({{1, 2, 0, 0, 0, 0, 0xCA}, ten})), ipmi_error},
      {"CustomMarkerMissing",
       board_image(concat({{1, 2, 0, 0, 0, 0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC2, 'c'}})),
       ipmi_error},
      {"RecordFits", full_multi, ipmi_ok},
      {"RecordHeaderShort", multirecord_image({{0x10, 0x82, 0, 0}}), ipmi_error},
      {"RecordLongerThanImage", cut(full_multi, 1), ipmi_error},
      {"PowerSupplyFits", multirecord_image({fru_test::raw_record(0, 0x82, 0, bytes(24, 0))}),
       ipmi_ok},
      {"PowerSupplyShort", multirecord_image({fru_test::raw_record(0, 0x82, 0, bytes(23, 0))}),
       ipmi_error},
      {"DcOutputShort",
       multirecord_image({fru_test::raw_record(IPMI_MULTI_DC_OUTPUT, 0x82, 0, bytes(12, 0))}),
       ipmi_error},
      {"DcLoadFits",
       multirecord_image({fru_test::raw_record(IPMI_MULTI_DC_LOAD, 0x82, 0, bytes(13, 0))}),
       ipmi_ok},
      {"DcLoadShort",
       multirecord_image({fru_test::raw_record(IPMI_MULTI_DC_LOAD, 0x82, 0, bytes(12, 0))}),
       ipmi_error},
      {"AccessTypeZero", multirecord_image({record(IPMI_MULTI_MANAGEMENT_ACCESS, {0, 'a'}, true)}),
       ipmi_error},
      {"AccessTypeSeven", multirecord_image({record(IPMI_MULTI_MANAGEMENT_ACCESS, {7}, true)}),
       ipmi_ok},
      {"AccessTypeEight", multirecord_image({record(IPMI_MULTI_MANAGEMENT_ACCESS, {8}, true)}),
       ipmi_error},
      {"AccessWithoutType", multirecord_image({record(IPMI_MULTI_MANAGEMENT_ACCESS, {}, true)}),
       ipmi_error},
      {"OemIdOnly", multirecord_image({record(0xC0, {1, 2, 3}, true)}), ipmi_ok},
      {"OemShorterThanId", multirecord_image({record(0xC0, {1, 2}, true)}), ipmi_error},
      {"ListUnended", multirecord_image({record(0x10, {1, 2, 3})}), ipmi_error},
  };
  return cases;
}

// GoogleTest finds this by argument lookup and prints the name for a failing case instead of the
// bytes of the struct.
void PrintTo(const BoundCase& bound, std::ostream* out) { *out << bound.name; }

class ParseBound : public testing::TestWithParam<BoundCase> {};

// Just the result is compared; what a parse leaves in the record is covered by the Parse tests
// above.
TEST_P(ParseBound, MeetsItsBound) {
  auto storage = std::make_unique<fru_test::parse_storage>();
  storage->wire(GetParam().image);
  EXPECT_EQ(ipmi_parse(&storage->context), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Images, ParseBound, testing::ValuesIn(bound_cases()),
                         [](const testing::TestParamInfo<BoundCase>& info) {
                           // Replaces the running index GoogleTest would use, so a failure names
                           // its case, as in MeetsItsBound/BoardShort.
                           return std::string(info.param.name);
                         });

}  // namespace
