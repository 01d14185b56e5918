/*
 * Checks the texts of the FRU codes by writing a code to a string stream and comparing the result
 * with a fixed spelling. Tables of code and text pass through one helper, named, which takes the
 * name function as a pointer and starts with a fresh stream. The tables hold the edges of the
 * known codes and the values just outside them, where the fallback text must appear. One test
 * brings its own stream with flags and a width set, because a fresh stream would not show how the
 * text reacts to them.
 */
#include "ipmi/names.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace {

// Code is deduced from both parameters, so they must agree exactly; an int64_t code beside a
// uint32_t function would not compile, hence the casts at the calls.
template <class Code>
std::string named(std::ostream& (*name)(std::ostream&, Code), Code code) {
  std::ostringstream out;
  name(out, code);
  return out.str();
}

struct Case {
  // Wide enough for INT32_MIN as well as 0xFFFFFFFF, so signed and unsigned codes share one table
  // type.
  int64_t code;
  const char* name;
};

TEST(FieldTypeName, EveryBoundary) {
  for (const Case& c :
       {Case{0, "IPMI_TYPE_BINARY"}, Case{1, "IPMI_TYPE_BCD"}, Case{2, "IPMI_TYPE_6BIT_ASCII"},
        Case{3, "IPMI_TYPE_LANG_SPECIFIC"}, Case{4, "UNKNOWN TYPE"}, Case{5, "UNKNOWN TYPE"},
        Case{-1, "UNKNOWN TYPE"}, Case{INT32_MIN, "UNKNOWN TYPE"}})
    EXPECT_EQ(named(ipmi_field_type_name, static_cast<int32_t>(c.code)), c.name) << c.code;
}

TEST(ChassisTypeName, EveryBoundary) {
  for (const Case& c :
       {Case{0, "IPMI_CHASSIS_ERROR"}, Case{1, "IPMI_CHASSIS_OTHER"},
        Case{11, "IPMI_CHASSIS_HAND_HELD"}, Case{12, "IPMI_CHASSIS_DOCKING_STATION"},
        Case{22, "IPMI_CHASSIS_RAID_CHASSIS"}, Case{23, "IPMI_CHASSIS_RACK_MOUNT_CHASSIS"},
        Case{24, "INVALID CHASSIS"}, Case{255, "INVALID CHASSIS"},
        Case{0xFFFFFFFF, "INVALID CHASSIS"}})
    EXPECT_EQ(named(ipmi_chassis_type_name, static_cast<uint32_t>(c.code)), c.name) << c.code;
}

// Code 255 gives ENGLISH just as 0 does, while its neighbours 254 and 256 are unknown; -1 becomes
// 0xFFFFFFFF in the cast.
TEST(LanguageName, EveryBoundary) {
  for (const Case& c :
       {Case{0, "ENGLISH"}, Case{1, "AFAR"}, Case{24, "GREEK"}, Case{25, "ENGLISH1"},
        Case{26, "ESPERANTO"}, Case{88, "POLIS"}, Case{90, "PORTUGUES"}, Case{115, "TEGULU"},
        Case{135, "CHINESE"}, Case{136, "ZULU"}, Case{137, "UNKNOWN"}, Case{254, "UNKNOWN"},
        Case{255, "ENGLISH"}, Case{256, "UNKNOWN"}, Case{-1, "UNKNOWN"}})
    EXPECT_EQ(named(ipmi_language_name, static_cast<uint32_t>(c.code)), c.name) << c.code;
}

// A set drops duplicates, so 137 entries for codes 0 to 136 prove that no two share a name; 25 is
// ENGLISH1 and so stays apart from 0.
TEST(LanguageName, EveryTableCodeHasItsOwnName) {
  std::set<std::string> names;
  for (uint32_t code = 0; code <= 136; ++code) names.insert(named(ipmi_language_name, code));
  EXPECT_EQ(names.size(), 137u);
  EXPECT_EQ(names.count("UNKNOWN"), 0u);
}

// OEM codes carry their number in the text, from 192 to 255, so 191 and 256 are the first codes
// outside.
TEST(MultirecordTypeName, EveryBoundary) {
  for (const Case& c :
       {Case{0, "IPMI_MULTI_POWER_SUPPLY_INFO"}, Case{1, "IPMI_MULTI_DC_OUTPUT"},
        Case{2, "IPMI_MULTI_DC_LOAD"}, Case{3, "IPMI_MULTI_MANAGEMENT_ACCESS"},
        Case{4, "IPMI_MULTI_BASE_COMPATIBILITY"}, Case{5, "IPMI_MULTI_EXTENDED_COMPATIBILITY"},
        Case{6, "UNKNOWN_ID"}, Case{191, "UNKNOWN_ID"}, Case{192, "IPMI_MULTI_OEM[192]"},
        Case{250, "IPMI_MULTI_OEM[250]"}, Case{255, "IPMI_MULTI_OEM[255]"}, Case{256, "UNKNOWN_ID"},
        Case{0xFFFFFFFF, "UNKNOWN_ID"}})
    EXPECT_EQ(named(ipmi_multirecord_type_name, static_cast<uint32_t>(c.code)), c.name) << c.code;
}

// The text has 19 characters, so width 22 puts three spaces before the whole of it; written in
// pieces, only the first piece would be padded. The 255 sent afterwards must still come out in
// hex, so the stream's own flags have to survive the call.
TEST(MultirecordTypeName, OemNumberIsDecimalInAHexStreamAndPaddedAsOneText) {
  std::ostringstream out;
  out << std::hex << std::showbase;
  out.width(22);
  ipmi_multirecord_type_name(out, 200) << 255;
  EXPECT_EQ(out.str(), "   IPMI_MULTI_OEM[200]0xff");
}

TEST(VoltageName, EveryBoundary) {
  for (const Case& c :
       {Case{0, "12V"}, Case{1, "-12V"}, Case{2, "5V"}, Case{3, "3.3V"}, Case{4, "UNKNOWN VOLTAGE"},
        Case{15, "UNKNOWN VOLTAGE"}, Case{0xFFFFFFFF, "UNKNOWN VOLTAGE"}})
    EXPECT_EQ(named(ipmi_voltage_name, static_cast<uint32_t>(c.code)), c.name) << c.code;
}

// Code 0 has no name here, unlike in the other tables, so the fallback is expected on both sides
// of 1 to 7.
TEST(ManagementAccessTypeName, EveryBoundary) {
  for (const Case& c :
       {Case{0, "UNKNOWN TYPE"}, Case{1, "MANAGEMENT_ACCESS_SYSTEM_MANAGEMENT_URL"},
        Case{2, "MANAGEMENT_ACCESS_SYSTEM_NAME"}, Case{3, "MANAGEMENT_ACCESS_SYSTEM_PING_ADDRESS"},
        Case{4, "MANAGEMENT_ACCESS_COMPONENT_MANAGEMENT_URL"},
        Case{5, "MANAGEMENT_ACCESS_COMPONENT_NAME"},
        Case{6, "MANAGEMENT_ACCESS_COMPONENT_PING_ADDRESS"}, Case{7, "MANAGEMENT_ACCESS_ID"},
        Case{8, "UNKNOWN TYPE"}, Case{0xFFFFFFFF, "UNKNOWN TYPE"}})
    EXPECT_EQ(named(ipmi_management_access_type_name, static_cast<uint32_t>(c.code)), c.name)
        << c.code;
}

}  // namespace
