#include "ipmi/dump.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "ipmi/parser.h"
#include "ipmi/test_support.h"
#include "ipmi/writer.h"
#include "ipmi/writer_samples.h"
#include "text/outside_text.h"

namespace {

// A file that cannot be opened fails the test here but does not stop it: an empty string comes
// back, and the caller's comparison goes on with that.
std::string golden(const char* name) {
  // Binary mode keeps the line ends as stored, since the comparison is byte for byte.
  std::ifstream file(std::string(CARDSTAMP_SOURCE_DIR) + "/ipmi/dump_test_data/" + name,
                     std::ios::binary);
  EXPECT_TRUE(file) << name;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Item is deduced from both the printer and the record, so the two must agree. The printer has to
// take its item by const reference; ipmi_dump_mfg_date takes a number by value, so its test sets
// up its own stream.
template <class Item>
std::string dumped(std::ostream& (*dump)(std::ostream&, const Item&), const Item& item) {
  std::ostringstream out;
  dump(out, item);
  return out.str();
}

// Text may have at most 63 characters, because the terminating zero is copied too and the field
// has 64 data bytes. The length comes from strlen, so a text with a zero byte inside must be built
// with coded_field.
ipmi_field text_field(const char* text, uint32_t language = 0) {
  ipmi_field field{};
  field.type = IPMI_TYPE_LANG_SPECIFIC;
  field.language = language;
  field.length = static_cast<uint32_t>(std::strlen(text));
  std::memcpy(field.data, text, field.length + 1);
  return field;
}

// The record as start-up leaves it: board and multirecord areas switched on,
// the board texts, and six DC outputs in the table numbered 0 to 5.
struct DefaultsRecord {
  ipmi_fru fru{};
  ipmi_dc_output dc_output[ipmi_table_entries]{};

  DefaultsRecord() {
    fru.common_header.format_version = 1;
    fru.common_header.board_offset = 1;
    fru.common_header.multirecord_offset = 1;
    fru.board.format_version = 1;
    fru.board.mfg_date = 16289474;  // 2026-12-21 03:14 UTC
    fru.board.manufacturer = text_field("QVR");
    fru.board.product_name = text_field("TORK_DUT");
    fru.board.serial_number = text_field("0000000000000000");
    fru.board.part_number = text_field("0000000000000000");
    for (uint32_t i = 0; i < 6; ++i) {
      dc_output[i].header.type_id = IPMI_MULTI_DC_OUTPUT;
      dc_output[i].output_number = i;
    }
    // The list points into this same object, so a copy of the record would still refer to the
    // original's table. The tests build the record in place for use.
    fru.multirecord.dc_output = {0, 6, dc_output};
  }
};

// Every area in use and every multirecord kind, with values that tell the
// members apart.
struct FullRecord {
  ipmi_fru fru{};
  ipmi_field custom_fields[ipmi_table_entries]{};
  ipmi_power_supply_info power_supply[ipmi_table_entries]{};
  ipmi_dc_output dc_output[ipmi_table_entries]{};
  ipmi_dc_load dc_load[ipmi_table_entries]{};
  ipmi_management_access management_access[ipmi_table_entries]{};
  ipmi_oem_record oem[ipmi_table_entries]{};
  ipmi_generic_record generic[ipmi_table_entries]{};

  FullRecord() {
    fru.common_header = {1, 8, 16, 48, 120, 200, 119};
    fru.internal.format_version = 1;

    custom_fields[0] = make_field(IPMI_TYPE_BINARY, {1, 2, 255});
    custom_fields[1] = make_field(IPMI_TYPE_BCD, {1, 2, 0x0B, 3, 0x0C, 4, 0x0A});
    custom_fields[2] = text_field("extra", 1);

    ipmi_chassis_area& chassis = fru.chassis;
    chassis.format_version = 1;
    chassis.length = 32;
    chassis.chassis_type = IPMI_CHASSIS_RACK_MOUNT_CHASSIS;
    chassis.part_number = text_field("CH-PN-1");
    chassis.serial_number = make_field(IPMI_TYPE_6BIT_ASCII, {0x29, 0xDC, 0xA6});
    chassis.custom_fields = {3, 2, &custom_fields[0]};
    chassis.checksum = 200;

    ipmi_board_area& board = fru.board;
    board.format_version = 1;
    board.length = 72;
    board.language = 25;
    board.mfg_date = 8040000;
    board.manufacturer = text_field("QVR", 25);
    board.product_name = text_field("TORK_DUT", 25);
    board.serial_number = text_field("");
    board.part_number = text_field("PN-7", 25);
    board.fru_file_id = make_field(IPMI_TYPE_BINARY, {0xAB});
    board.custom_fields = {0, 0, nullptr};
    board.checksum = 17;

    ipmi_product_area& product = fru.product;
    product.format_version = 1;
    product.length = 80;
    product.language = 1;
    product.manufacturer = text_field("ACME", 1);
    product.product_name = make_field(IPMI_TYPE_6BIT_ASCII, {0x29, 0xDC, 0xA6, 0xFF}, 1);
    product.part_model_number = text_field("M1", 1);
    product.version = make_field(IPMI_TYPE_BCD, {2, 0x0C, 1}, 1);
    product.serial_number = text_field("SN42");
    product.asset_tag = text_field("", 1);
    product.fru_file_id = make_field(IPMI_TYPE_BINARY, {});
    product.custom_fields = {1, 1, &custom_fields[2]};
    product.checksum = 255;

    ipmi_power_supply_info& supply = power_supply[0];
    supply.header = {IPMI_MULTI_POWER_SUPPLY_INFO, 2, 24, 10, 11};
    supply.watts = 300;
    supply.peak_va = 350;
    supply.inrush_current = 40;
    supply.inrush_interval_ms = 5;
    supply.low_input_voltage_1 = 9000;
    supply.high_input_voltage_1 = 14000;
    supply.low_input_voltage_2 = 18000;
    supply.high_input_voltage_2 = 26400;
    supply.low_input_frequency = 47;
    supply.high_input_frequency = 63;
    supply.ac_drop_tolerance = 20;
    supply.tach_pulses_polarity = 1;
    supply.hot_swap_support = 1;
    supply.autoswitch = 0;
    supply.power_factor_correction = 1;
    supply.predictive_fail_support = 0;
    supply.peak_wattage_hold_time = 12;
    supply.peak_wattage = 4095;
    supply.voltage_1 = 3;
    supply.voltage_2 = 15;
    supply.combined_wattage = 65535;
    supply.predictive_fail_tach_threshold = 255;
    fru.multirecord.power_supply = {1, 1, power_supply};

    dc_output[0] = {{IPMI_MULTI_DC_OUTPUT, 2, 13, 20, 21}, 1, 0, 330, 10, 15, 50, 100, 2000};
    dc_output[1] = {{IPMI_MULTI_DC_OUTPUT, 2, 13, 22, 23}, 0, 5, 64336, 1, 2, 3, 4, 5};
    fru.multirecord.dc_output = {3, 2, dc_output};

    dc_load[0] = {{IPMI_MULTI_DC_LOAD, 130, 13, 30, 31}, 7, -1200, 6, 7, 8, 9, 10};
    fru.multirecord.dc_load = {1, 1, dc_load};

    management_access[0].header = {IPMI_MULTI_MANAGEMENT_ACCESS, 2, 7, 40, 41};
    management_access[0].access_type = MANAGEMENT_ACCESS_SYSTEM_NAME;
    std::memcpy(management_access[0].data, "fmc-1", 6);
    management_access[0].data[15] = 99;
    management_access[1].header = {IPMI_MULTI_MANAGEMENT_ACCESS, 2, 1, 42, 43};
    management_access[1].access_type = 8;
    fru.multirecord.management_access = {2, 2, management_access};

    oem[0].header = {192, 2, 3, 50, 51};
    oem[0].manufacturer_id = 4770;
    oem[1].header = {255, 130, 3, 52, 53};
    oem[1].manufacturer_id = 0xFFFFFF;
    fru.multirecord.oem = {2, 2, oem};

    const uint32_t generic_ids[] = {4, 5, 6, 191};
    for (uint32_t i = 0; i < 4; ++i) generic[i].header = {generic_ids[i], 2, 1, 60 + i, 70 + i};
    fru.multirecord.generic = {4, 4, generic};
  }
};

// The same golden file is used for the sample record in DefaultsDump below, so the two records
// must print alike.
TEST(Dump, StartUpDefaults) {
  const DefaultsRecord record;
  EXPECT_EQ(dumped(ipmi_dump, record.fru), golden("defaults.txt"));
}

TEST(Dump, EveryAreaAndRecordKind) {
  const FullRecord record;
  EXPECT_EQ(dumped(ipmi_dump, record.fru), golden("full.txt"));
}

// With all offsets zero, the header still prints in full and each area gives just its "not used"
// line. The raw string starts right behind its opening parenthesis, so the expected text has no
// leading line break.
TEST(Dump, AllZeroRecordUsesNoArea) {
  const ipmi_fru fru{};
  EXPECT_EQ(dumped(ipmi_dump, fru), R"(Common:Format version:0
Internal use starting offset:0
Chassis info starting offset:0
Board info starting offset:0
Product info starting offset:0
Multirecord starting offset:0
Checksum:0

Internal not used
Chassis info not used
Board info not used
Product info not used
Multirecords not used
)");
}

// Numbers stay decimal and unpadded whatever the caller set, and the caller
// gets its own format back.
TEST(Dump, IgnoresAndRestoresTheCallersFormat) {
  const FullRecord record;
  std::ostringstream out;
  out << std::hex << std::uppercase << std::showbase << std::showpos << std::left
      << std::setfill('*');
  const std::ios_base::fmtflags flags = out.flags();
  // The width is set last because the next formatted output consumes it. If the dump did not clear
  // it, its first item would be padded with asterisks.
  out.width(12);
  ipmi_dump(out, record.fru);
  EXPECT_EQ(out.str(), golden("full.txt"));
  EXPECT_EQ(out.flags(), flags);
  EXPECT_EQ(out.fill(), '*');
  EXPECT_EQ(out.width(), 0);
  // Printing a number after the dump shows that the restored flags really work: hex, upper case
  // and base prefix give "0XFF". The plus sign applies to signed decimal output only, and the
  // width of 0 adds no padding.
  out << 255;
  EXPECT_EQ(out.str().substr(out.str().size() - 4), "0XFF");
}

// Records where the stream is flushed, so that the test can see that every
// line break, and nothing else, is followed by a flush.
class FlushRecorder : public std::streambuf {
 public:
  std::string text;
  // Each entry is the number of characters written before a flush, so a flush right after "ab\n"
  // records 3.
  std::vector<size_t> flushes;

 protected:
  // The buffer sets up no put area, so every character comes through here and text is complete at
  // the time of each flush. An end-of-file argument carries no character; not_eof then returns
  // some other value, because returning end-of-file would report failure.
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) text += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
  }
  // Reached when the stream is flushed. Returning 0 means success; -1 would put the stream in a
  // bad state and stop further output.
  int sync() override {
    flushes.push_back(text.size());
    return 0;
  }
};

TEST(Dump, FlushesAfterEveryLineBreak) {
  const FullRecord record;
  FlushRecorder recorder;
  // A new stream does not have unitbuf set, so the recorded flushes are the ones the printers ask
  // for.
  std::ostream out(&recorder);
  ipmi_dump(out, record.fru);
  // The expected positions are one past each line break. Comparing whole vectors also catches a
  // flush done twice at one place or in the middle of a line.
  std::vector<size_t> line_ends;
  for (size_t i = 0; i < recorder.text.size(); ++i)
    if (recorder.text[i] == '\n') line_ends.push_back(i + 1);
  EXPECT_EQ(recorder.flushes, line_ends);
  EXPECT_EQ(recorder.text, golden("full.txt"));
}

// Both pointers are borrowed: they must stay valid until the tests have run. The name becomes part
// of the test's name, so it must be unique and made of letters and digits.
struct FieldCase {
  const char* name;
  ipmi_field field;
  const char* text;
};

class DumpField : public testing::TestWithParam<FieldCase> {};

TEST_P(DumpField, PrintsTypeSizeAndPayload) {
  EXPECT_EQ(dumped(ipmi_dump_field, GetParam().field), GetParam().text);
}

ipmi_field overlong_binary() {
  ipmi_field field = make_field(IPMI_TYPE_BINARY, std::vector<uint8_t>(64, 7));
  field.length = 200;
  return field;
}

// The size line repeats the claimed 200, but entries run from 0 to 63 only. The "Binary data:"
// label comes before each byte, not once for the whole field.
std::string overlong_binary_text() {
  std::string text = "Type:IPMI_TYPE_BINARY\nSize of payload:200\n";
  for (int i = 0; i < 64; ++i) text += "Binary data:\n" + std::to_string(i) + ":7\n";
  return text;
}

// Kept at namespace scope because the case stores only the c_str() pointer; a temporary string
// would be gone before the test ran.
const std::string overlong_binary_dump = overlong_binary_text();

INSTANTIATE_TEST_SUITE_P(
    Cases, DumpField,
    testing::Values(
        FieldCase{"BinaryBytes", make_field(0, {1, 2, 255}),
                  "Type:IPMI_TYPE_BINARY\nSize of payload:3\n"
                  "Binary data:\n0:1\nBinary data:\n1:2\nBinary data:\n2:255\n"},
        FieldCase{"BinaryEmpty", make_field(0, {}), "Type:IPMI_TYPE_BINARY\nSize of payload:0\n"},
        FieldCase{"BinaryLengthBeyondData", overlong_binary(), overlong_binary_dump.c_str()},
        FieldCase{"TypeFive", make_field(5, {'A'}),
                  "Type:UNKNOWN TYPE\nSize of payload:1\nINVALID TYPE\n"},
        FieldCase{"TypeMinusOne", make_field(-1, {'A'}),
                  "Type:UNKNOWN TYPE\nSize of payload:1\nINVALID TYPE\n"},
        FieldCase{"SixBitOneByte", make_field(2, {0x29}),
                  "Type:IPMI_TYPE_6BIT_ASCII\nSize of payload:1\nstring:I\n"},
        FieldCase{"SixBitTwoBytes", make_field(2, {0x29, 0xDC}),
                  "Type:IPMI_TYPE_6BIT_ASCII\nSize of payload:2\nstring:IP\n"},
        FieldCase{"SixBitThreeBytes", make_field(2, {0x29, 0xDC, 0xA6}),
                  "Type:IPMI_TYPE_6BIT_ASCII\nSize of payload:3\nstring:IPMI\n"},
        FieldCase{"SixBitFourBytes", make_field(2, {0x29, 0xDC, 0xA6, 0xFF}),
                  "Type:IPMI_TYPE_6BIT_ASCII\nSize of payload:4\nstring:IPMI_\n"},
        FieldCase{"BcdPlus", make_field(1, {9, 0x0A, 0x0B, 0x0C, 0x0D}),
                  "Type:IPMI_TYPE_BCD\nSize of payload:5\nstring:9 -.?\n"},
        FieldCase{"TextEnglish", text_field("QVR"),
                  "Type:IPMI_TYPE_LANG_SPECIFIC\nSize of payload:3\nstring:QVR\n"},
        FieldCase{"TextEnglish1", text_field("QVR", 25),
                  "Type:IPMI_TYPE_LANG_SPECIFIC\nSize of payload:3\nstring:QVR\n"},
        FieldCase{"TextEnglish255", text_field("QVR", 255),
                  "Type:IPMI_TYPE_LANG_SPECIFIC\nSize of payload:3\nstring:QVR\n"},
        FieldCase{"TextOtherLanguage", text_field("QVR", 1),
                  "Type:IPMI_TYPE_LANG_SPECIFIC\nSize of payload:3\n"
                  "string:COULD NOT CONVERT DATA TO ASCII STRING\n"},
        FieldCase{"TextWithZeroByte", make_field(3, {'A', 'B', 0, 'C'}),
                  "Type:IPMI_TYPE_LANG_SPECIFIC\nSize of payload:4\nstring:AB\n"},
        FieldCase{"TextEmpty", text_field(""),
                  "Type:IPMI_TYPE_LANG_SPECIFIC\nSize of payload:0\nstring:\n"}),
    [](const testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

// The text of a field came from an EEPROM or a field file: a terminal gets its
// control bytes as \xNN, a pipe or a file as they are.
TEST(DumpField, ShowsControlBytesOfTheTextOnlyToATerminal) {
  // Nine characters: the escape, bell and tab bytes count as one each. The hex escape ends at the
  // bracket, which is no hex digit.
  const ipmi_field field = text_field("A\x1b]2;x\a\tB");
  const std::string head = "Type:IPMI_TYPE_LANG_SPECIFIC\nSize of payload:9\n";
  EXPECT_EQ(dumped(ipmi_dump_field, field), head + "string:A\x1b]2;x\a\tB\n");
  std::ostringstream terminal;
  // Marks the string stream as a terminal, so the escaping can be tested without one. The tab
  // still passes unchanged, and the size stays 9 because it counts the payload, not the longer
  // escaped text.
  set_shows_terminal(terminal, true);
  ipmi_dump_field(terminal, field);
  EXPECT_EQ(terminal.str(), head + "string:A\\x1b]2;x\\x07\tB\n");
}

TEST(DumpCustomFields, PrintsTheFilledFieldsBackToBack) {
  ipmi_field fields[2] = {text_field("A"), make_field(0, {9})};
  EXPECT_EQ(dumped(ipmi_dump_custom_fields, ipmi_field_list{3, 2, fields}),
            "num found:3\nnum filled:2\n"
            "Type:IPMI_TYPE_LANG_SPECIFIC\nSize of payload:1\nstring:A\n"
            "Type:IPMI_TYPE_BINARY\nSize of payload:1\nBinary data:\n0:9\n");
}

// A null list wins over the filled count: nothing is read through the pointer even though the
// count says 2.
TEST(DumpCustomFields, WithoutFieldsPrintsOnlyTheCounts) {
  EXPECT_EQ(dumped(ipmi_dump_custom_fields, ipmi_field_list{4, 2, nullptr}),
            "num found:4\nnum filled:2\n");
}

// Minutes are counted from 1996/01/01 00:00, which is what 0 prints.
struct DateCase {
  uint32_t minutes;
  const char* line;
};

class DumpMfgDate : public testing::TestWithParam<DateCase> {};

TEST_P(DumpMfgDate, PrintsMinutesAndCalendarTime) {
  std::ostringstream out;
  ipmi_dump_mfg_date(out, GetParam().minutes);
  EXPECT_EQ(out.str(), GetParam().line);
}

// 84960 minutes are exactly 59 days, which lands on the leap day of 1996. 8040000 is 5583 days and
// 480 minutes, hence 08:00. The last two are the largest 24-bit and 32-bit values; the 32-bit one
// needs a year of five digits.
INSTANTIATE_TEST_SUITE_P(
    Dates, DumpMfgDate,
    testing::Values(DateCase{0, "time:0 (1996/01/01:00:00:00.0000)\n"},
                    DateCase{84960, "time:84960 (1996/02/29:00:00:00.0000)\n"},
                    DateCase{8040000, "time:8040000 (2011/04/15:08:00:00.0000)\n"},
                    DateCase{16777215, "time:16777215 (2027/11/24:20:15:00.0000)\n"},
                    DateCase{4294967295u, "time:4294967295 (10162/02/15:04:15:00.0000)\n"}));

// The printer adds nothing in front of its first line and returns the stream, so a label can go
// before it and more output can be chained behind.
TEST(DumpAreas, CanFollowALabelOnTheSameLine) {
  std::ostringstream out;
  out << "Board Info:";
  ipmi_dump_internal_area(out, ipmi_internal_area{2}) << "end";
  EXPECT_EQ(out.str(), "Board Info:Format version:2\nInternal data not dumped\nend");
}

// The start-up record as the tool shows it: before it is written (a
// programming run) and as read back from its image (a dump run).
TEST(DefaultsDump, TheStartUpRecordPrintsItsSwitchesNotOffsets) {
  const sample_fru defaults;
  EXPECT_EQ(dumped(ipmi_dump, defaults.fru), golden("defaults.txt"));
}

// Goes through the whole chain of generating, parsing and printing. Its golden file differs from
// the one above, because the record now comes from the image and not from the start-up switches.
TEST(DefaultsDump, TheImageReadBackPrintsWhatTheEepromHolds) {
  const sample_fru defaults;
  std::vector<uint8_t> eeprom(1024, 0);
  uint32_t length = 0;
  ASSERT_EQ(ipmi_generate(&defaults.fru, eeprom.data(), 1024, &length), ipmi_ok);
  sample_fru parsed;
  parsed.context.image = eeprom.data();
  // The parser gets the full 1024 bytes, not the generated length, so it also sees the zero bytes
  // behind the image, as when a whole EEPROM is read. The eeprom vector has to outlive the parse,
  // since the context holds only a pointer to it.
  parsed.context.image_size = 1024;
  ASSERT_EQ(ipmi_parse(&parsed.context), ipmi_ok);
  EXPECT_EQ(dumped(ipmi_dump, parsed.fru), golden("parsed_defaults.txt"));
}

}  // namespace
