/*
 * Runs the dump printers on hand-built records and compares what they write, either the whole text
 * or a distinctive part of it. Records are value-initialised locals, so a member a test does not
 * set prints as zero. An area refers to them through lists of the form {found, filled, records};
 * the arrays belong to the test and must outlive the dump call. Most checks go through one helper
 * that gives a printer a fresh string stream, while the stream-state tests make their own stream
 * because its flags, width and fill are what they examine.
 */
#include "ipmi/multirecord_dump.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iomanip>
#include <sstream>
#include <string>

namespace {

// Item is deduced from the printer's signature as well as from the argument, so a printer given
// the wrong record type does not compile. The stream is new on each call and starts with default
// formatting.
template <class Item>
std::string dumped(std::ostream& (*dump)(std::ostream&, const Item&), const Item& item) {
  std::ostringstream out;
  dump(out, item);
  return out.str();
}

// The search resumes one character after a match, so overlapping matches count too: "aa" occurs
// twice in "aaa".
size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Six kinds with two count lines each make the twelve lines. The raw string starts directly after
// its opening parenthesis and ends with a newline, so the comparison also covers the absence of a
// leading blank line and the final line break.
TEST(DumpMultirecordArea, EmptyAreaPrintsTwelveCountLines) {
  EXPECT_EQ(dumped(ipmi_dump_multirecord_area, ipmi_multirecord_area{}),
            R"(Number of power supply information structures found:0
Number of power supply information structures filled:0
Number of DC output structures found:0
Number of DC output structures filled:0
Number of DC load structures found:0
Number of DC load structures filled:0
Number of management structures found:0
Number of management structures filled:0
Number of OEM structures found:0
Number of OEM structures filled:0
Number of generic structures found:0
Number of generic structures filled:0
)");
}

TEST(DumpMultirecordArea, PrintsExactlyTheFilledRecords) {
  ipmi_dc_output outputs[ipmi_table_entries]{};
  // Numbering the entries by index lets the text show which of them were printed.
  for (uint32_t i = 0; i < ipmi_table_entries; ++i) outputs[i].output_number = i;
  ipmi_multirecord_area area{};
  // One record more was found than filled, so a loop that ran to the found count would print entry
  // 6 as well.
  area.dc_output = {7, 6, outputs};
  const std::string text = dumped(ipmi_dump_multirecord_area, area);
  // The headers are still zero, and type 0 is named IPMI_MULTI_POWER_SUPPLY_INFO. The name comes
  // from the record's own header, while the "Output:" prefix comes from the list it stands in.
  EXPECT_NE(
      text.find("Number of DC output structures found:7\nNumber of DC output structures filled:6\n"
                "Output:Header:ID:IPMI_MULTI_POWER_SUPPLY_INFO\n"),
      std::string::npos);
  EXPECT_EQ(occurrences(text, "Output:Header:"), 6u);
  EXPECT_NE(text.find("Output number:5\n"), std::string::npos);
  // Entry 5 is the last of the six filled ones. The newline in the searched text keeps 6 from
  // matching the start of a longer number.
  EXPECT_EQ(text.find("Output number:6\n"), std::string::npos);
}

TEST(DumpMultirecordArea, ListWithoutStoragePrintsOnlyItsCounts) {
  ipmi_multirecord_area area{};
  // A filled count of 2 with a null table must not be followed by a read through the pointer. The
  // next kind's count line has to come straight after the two OEM counts.
  area.oem = {3, 2, nullptr};
  const std::string text = dumped(ipmi_dump_multirecord_area, area);
  EXPECT_NE(text.find("Number of OEM structures found:3\nNumber of OEM structures filled:2\n"
                      "Number of generic structures found:0\n"),
            std::string::npos);
}

// Generic records print with the same "OEM:" prefix as OEM records, so in the text the type name
// tells them apart. Types 4 and 5 have names of their own although they are stored as generic.
TEST(DumpMultirecordArea, GenericRecordsShareTheOemPrefix) {
  ipmi_generic_record generic[2]{};
  generic[0].header.type_id = IPMI_MULTI_BASE_COMPATIBILITY;
  generic[1].header.type_id = IPMI_MULTI_EXTENDED_COMPATIBILITY;
  ipmi_multirecord_area area{};
  area.generic = {2, 2, generic};
  const std::string text = dumped(ipmi_dump_multirecord_area, area);
  EXPECT_NE(text.find("OEM:Header:ID:IPMI_MULTI_BASE_COMPATIBILITY\n"), std::string::npos);
  EXPECT_NE(text.find("OEM:Header:ID:IPMI_MULTI_EXTENDED_COMPATIBILITY\n"), std::string::npos);
}

// The manufacturer ID's hexadecimal form must not leave the stream in
// hexadecimal: later numbers of the record, the next OEM record and the
// records after it are decimal, even in a stream the caller had set to hex.
TEST(DumpMultirecordArea, NumbersAfterTheOemHexFormAreDecimal) {
  ipmi_oem_record oem[2]{};
  // The members are type, rev, length, record checksum and header checksum, in the order they are
  // printed. 192 and 255 are the two ends of the OEM type range.
  oem[0].header = {192, 2, 13, 17, 26};
  // 4770 is 0x12a2, so the two forms differ and a number printed in the wrong base shows up.
  oem[0].manufacturer_id = 4770;
  oem[1].header = {255, 130, 10, 11, 12};
  // The largest id three bytes can hold; its hexadecimal form is expected in lower case without a
  // base prefix.
  oem[1].manufacturer_id = 0xFFFFFF;
  ipmi_generic_record generic[1]{};
  // 191 is one below the OEM range and has no name, hence UNKNOWN_ID in the expected text.
  generic[0].header = {191, 2, 20, 30, 40};
  ipmi_multirecord_area area{};
  area.oem = {2, 2, oem};
  area.generic = {1, 1, generic};
  const std::string expected = R"(Number of power supply information structures found:0
Number of power supply information structures filled:0
Number of DC output structures found:0
Number of DC output structures filled:0
Number of DC load structures found:0
Number of DC load structures filled:0
Number of management structures found:0
Number of management structures filled:0
Number of OEM structures found:2
Number of OEM structures filled:2
OEM:Header:ID:IPMI_MULTI_OEM[192]
rev:2
length:13
record checksum:17
header checksum:26

Manufacture ID:4770[12a2]Data is OEM specific
OEM:Header:ID:IPMI_MULTI_OEM[255]
rev:130
length:10
record checksum:11
header checksum:12

Manufacture ID:16777215[ffffff]Data is OEM specific
Number of generic structures found:1
Number of generic structures filled:1
OEM:Header:ID:UNKNOWN_ID
rev:2
length:20
record checksum:30
header checksum:40

Data format is unknown
)";
  EXPECT_EQ(dumped(ipmi_dump_multirecord_area, area), expected);

  std::ostringstream hex_stream;
  // Each setting would alter the text if it leaked in: hex the numbers, uppercase and showbase the
  // id in brackets, and the fill with internal alignment any padded field.
  hex_stream << std::hex << std::uppercase << std::showbase << std::setfill('0') << std::internal;
  const std::ios_base::fmtflags flags = hex_stream.flags();
  // A width lasts until the next formatted insertion and would pad the first piece of text with
  // zeros. It is not part of the flags, so the flags saved before this line stay comparable.
  hex_stream.width(8);
  ipmi_dump_multirecord_area(hex_stream, area);
  EXPECT_EQ(hex_stream.str(), expected);
  EXPECT_EQ(hex_stream.flags(), flags);
  EXPECT_EQ(hex_stream.fill(), '0');
}

TEST(DumpOemRecord, RestoresTheCallersDecimalStream) {
  ipmi_oem_record oem{};
  oem.manufacturer_id = 0xABC;
  std::ostringstream out;
  // The printer returns the stream, and what is chained behind it uses the caller's formatting: 10
  // is not printed as "a", and 7 is padded to width 3 with blanks.
  ipmi_dump_oem_record(out, oem) << 10 << ' ' << std::setw(3) << 7;
  EXPECT_NE(out.str().find("Manufacture ID:2748[abc]Data is OEM specific\n10   7"),
            std::string::npos);
}

// The value as the record holds it, paired with the digits the dump should show for it.
struct VoltageCase {
  int32_t stored;
  const char* printed;
};

class NominalVoltage : public testing::TestWithParam<VoltageCase> {};

// The parser stores the 16-bit voltage without its sign, and the printer restores it. 64336 is
// 0xFB50, which as a signed 16-bit number is 64336 - 65536 = -1200; a stored -1200 has the same
// low bits and prints the same.
TEST_P(NominalVoltage, PrintsTheLow16BitsSigned) {
  ipmi_dc_output output{};
  output.nominal_voltage = GetParam().stored;
  ipmi_dc_load load{};
  load.nominal_voltage = GetParam().stored;
  // The line breaks on both sides make this a whole-line match, so 330 cannot be satisfied by
  // 3300.
  const std::string line =
      std::string("\nNominal voltage in 10mV units:") + GetParam().printed + "\n";
  EXPECT_NE(dumped(ipmi_dump_dc_output, output).find(line), std::string::npos);
  EXPECT_NE(dumped(ipmi_dump_dc_load, load).find(line), std::string::npos);
}

// 32767 and 32768 sit on either side of the sign change. 0x12345 does not fit in 16 bits: the
// upper part is dropped and 0x2345, which is 9029, is printed.
INSTANTIATE_TEST_SUITE_P(Voltages, NominalVoltage,
                         testing::Values(VoltageCase{0, "0"}, VoltageCase{180, "180"},
                                         VoltageCase{330, "330"}, VoltageCase{1200, "1200"},
                                         VoltageCase{64336, "-1200"}, VoltageCase{-1200, "-1200"},
                                         VoltageCase{32767, "32767"}, VoltageCase{32768, "-32768"},
                                         VoltageCase{65535, "-1"}, VoltageCase{0x12345, "9029"}));

TEST(DumpDcRecords, LoadHasTheOutputLinesWithoutStandby) {
  // The values 10 to 14 all differ, so two exchanged lines would fail the comparison. The load
  // record is the same list without the standby member after its header.
  const ipmi_dc_output output{{1, 2, 13, 4, 5}, 1, 3, 330, 10, 11, 12, 13, 14};
  const ipmi_dc_load load{{2, 2, 13, 4, 5}, 3, 330, 10, 11, 12, 13, 14};
  const std::string values = R"(Output number:3
Nominal voltage in 10mV units:330
Max negative voltage deviation in 10mV units:10
Max positive voltage deviation in 10mV units:11
Ripple and noise peak to peak:12
Minimum current draw:13
Maximum current draw:14
)";
  const std::string header = "rev:2\nlength:13\nrecord checksum:4\nheader checksum:5\n\n";
  EXPECT_EQ(dumped(ipmi_dump_dc_output, output),
            "Header:ID:IPMI_MULTI_DC_OUTPUT\n" + header + "Standby:1\n" + values);
  EXPECT_EQ(dumped(ipmi_dump_dc_load, load), "Header:ID:IPMI_MULTI_DC_LOAD\n" + header + values);
}

TEST(DumpPowerSupplyInfo, UnknownVoltageCodes) {
  ipmi_power_supply_info info{};
  // 4 is the first code after the four named voltages, and 15 is the largest that the parser's
  // 4-bit field can deliver.
  info.voltage_1 = 4;
  info.voltage_2 = 15;
  const std::string text = dumped(ipmi_dump_power_supply_info, info);
  EXPECT_NE(text.find("\nVoltage 1:UNKNOWN VOLTAGE\nVoltage 2:UNKNOWN VOLTAGE\n"),
            std::string::npos);
}

class ManagementAccessUnknownType : public testing::TestWithParam<uint32_t> {};

TEST_P(ManagementAccessUnknownType, PrintsSixteenDataLines) {
  ipmi_management_access record{};
  record.header = {IPMI_MULTI_MANAGEMENT_ACCESS, 2, 4, 1, 2};
  record.access_type = GetParam();
  // Copies the terminating zero too. Printing must go on past it, because data of an unknown type
  // is shown as sixteen numbers and not as text.
  std::memcpy(record.data, "abc", 4);
  record.data[15] = 255;
  record.data[16] = 77;  // beyond the sixteen bytes shown
  EXPECT_EQ(dumped(ipmi_dump_management_access, record), R"(Header:ID:IPMI_MULTI_MANAGEMENT_ACCESS
rev:2
length:4
record checksum:1
header checksum:2

Access:UNKNOWN TYPE
data[0]: 97
data[1]: 98
data[2]: 99
data[3]: 0
data[4]: 0
data[5]: 0
data[6]: 0
data[7]: 0
data[8]: 0
data[9]: 0
data[10]: 0
data[11]: 0
data[12]: 0
data[13]: 0
data[14]: 0
data[15]: 255
)");
}

// The two values next to the valid access types 1 to 7.
INSTANTIATE_TEST_SUITE_P(Types, ManagementAccessUnknownType, testing::Values(0u, 8u));

}  // namespace
