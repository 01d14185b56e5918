/*
 * Writes the text names of numeric FRU codes to a stream. Each function hands its code to a shared
 * bounds-checked table lookup, and a code outside the table gives a fallback text instead of an
 * error. A code is the position in its table, so the order of entries is part of the data:
 * inserting or removing one renames the codes behind it. OEM record types are the exception,
 * because their name contains the number and is built on the spot.
 */
#include "ipmi/names.h"

#include <array>
#include <charconv>
#include <string_view>

#include "ipmi/record.h"

namespace {

// The size comes from the array type, so the bound follows a table when it grows. The views refer
// to string literals, which live for the whole run, so returning them is fine.
template <size_t N>
std::string_view lookup(const std::array<std::string_view, N>& names, uint32_t code,
                        std::string_view fallback) {
  return code < N ? names[code] : fallback;
}

// Codes 0 to 3; from 4 on the field type is reported as unknown.
constexpr std::array<std::string_view, 4> field_type_names{
    "IPMI_TYPE_BINARY", "IPMI_TYPE_BCD", "IPMI_TYPE_6BIT_ASCII", "IPMI_TYPE_LANG_SPECIFIC"};

constexpr std::array<std::string_view, 24> chassis_type_names{
    "IPMI_CHASSIS_ERROR",
    "IPMI_CHASSIS_OTHER",
    "IPMI_CHASSIS_UNKNOWN",
    "IPMI_CHASSIS_DESKTOP",
    "IPMI_CHASSIS_LOW_PROFILE_DESKTOP",
    "IPMI_CHASSIS_PIZZA_BOX",
    "IPMI_CHASSIS_MINI_TOWER",
    "IPMI_CHASSIS_TOWER",
    "IPMI_CHASSIS_PORTABLE",
    "IPMI_CHASSIS_LAPTOP",
    "IPMI_CHASSIS_NOTEBOOK",
    "IPMI_CHASSIS_HAND_HELD",
    "IPMI_CHASSIS_DOCKING_STATION",
    "IPMI_CHASSIS_ALL_IN_ONE",
    "IPMI_CHASSIS_SUB_NOTEBOOK",
    "IPMI_CHASSIS_SPACE_SAVING",
    "IPMI_CHASSIS_LUNCH_BOX",
    "IPMI_CHASSIS_MAIN_SERVER_CHASSIS",
    "IPMI_CHASSIS_EXPANSION_CHASSIS",
    "IPMI_CHASSIS_SUBCHASSIS",
    "IPMI_CHASSIS_BUS_EXPANSION_CHASSIS",
    "IPMI_CHASSIS_PERIPHERAL_CHASSIS",
    "IPMI_CHASSIS_RAID_CHASSIS",
    "IPMI_CHASSIS_RACK_MOUNT_CHASSIS",
};
// Ties the table's length to the last enumerator, so a forgotten or extra entry stops the build.
// It does not notice two exchanged entries.
static_assert(chassis_type_names.size() == IPMI_CHASSIS_RACK_MOUNT_CHASSIS + 1);

// The FRU language codes in table order; the spellings are the dump's own.
constexpr std::array<std::string_view, 137> language_names{
    "ENGLISH",    "AFAR",         "ABKHAZIAN",      "AFRIKAANS", "AMHARIC",      "ARABIC",
    "ASSAMESE",   "AYMARA",       "AZERBAIJANI",    "BASHKIR",   "BYELORUSSIAN", "BULGARIAN",
    "BIHARI",     "BISLAMA",      "BENGALI_BANGLA", "TIBETAN",   "BRETON",       "CATALAN",
    "CORSICAN",   "CZECH",        "WELSH",          "DANISH",    "GERMAN",       "BHUTANI",
    "GREEK",      "ENGLISH1",     "ESPERANTO",      "SPANISH",   "ESTONIAN",     "BASQUE",
    "PERSIAN",    "FINNISH",      "FIJI",           "FAEROESE",  "FRENCH",       "FRISIAN",
    "IRISH",      "SCOTS_GAELIC", "GALICIAN",       "GUARANI",   "GUJARATI",     "HAUSA",
    "HINDI",      "CROATIAN",     "HUNGARIAN",      "ARMENIAN",  "INTERLINGUA",  "INTERLINGUE",
    "INUPIAK",    "INDONESIAN",   "ICELANDIC",      "ITALIAN",   "HEBREW",       "JAPANESE",
    "YIDDISH",    "JAVANESE",     "GEORGIAN",       "KAZAKH",    "GREENLANDIC",  "CAMBODIAN",
    "KANNADA",    "KOREAN",       "KASHMIRI",       "KURDISH",   "KIRGHIZ",      "LATIN",
    "LINGALA",    "LAOTHIAN",     "LITHUANIAN",     "LATVIAN",   "MALAGASY",     "MAORI",
    "MACEDONIAN", "MALAYALAM",    "MONGOLIAN",      "MOLDAVIAN", "MARATHI",      "MALAY",
    "MALTESE",    "BURMESE",      "NAURU",          "NEPALI",    "DUTCH",        "NORWEGIAN",
    "OCCITAN",    "AFAN_OROMO",   "ORIYA",          "PUNJABI",   "POLIS",        "PASHTO",
    "PORTUGUES",  "QUECHU",       "RHAETO",         "KIRUND",    "ROMANIA",      "RUSSIA",
    "KINYARWAND", "SANSKRI",      "SINDH",          "SANGR",     "SERBO",        "SINGHALESE",
    "SLOVAK",     "SLOVENIAN",    "SAMOAN",         "SHONA",     "SOMALI",       "ALBANIAN",
    "SERBIAN",    "SISWATI",      "SESOTHO",        "SUDANESE",  "SWEDISH",      "SWAHILI",
    "TAMIL",      "TEGULU",       "TAJIK",          "THAI",      "TIGRINYA",     "TURKMEN",
    "TAGALOG",    "SETSWANA",     "TONGA",          "TURKISH",   "TSONGA",       "TATAR",
    "TWI",        "UKRAINIAN",    "URDU",           "UZBEK",     "VIETNAMESE",   "VOLAPUK",
    "WOLOF",      "XHOSA",        "YORUBA",         "CHINESE",   "ZULU",
};

// Types 0 to 5. The last two have names here although the parser stores such records as generic.
constexpr std::array<std::string_view, 6> multirecord_type_names{
    "IPMI_MULTI_POWER_SUPPLY_INFO",
    "IPMI_MULTI_DC_OUTPUT",
    "IPMI_MULTI_DC_LOAD",
    "IPMI_MULTI_MANAGEMENT_ACCESS",
    "IPMI_MULTI_BASE_COMPATIBILITY",
    "IPMI_MULTI_EXTENDED_COMPATIBILITY",
};

// The code field is four bits wide, so 4 to 15 can occur and get the fallback text.
constexpr std::array<std::string_view, 4> voltage_names{"12V", "-12V", "5V", "3.3V"};

// Valid types start at 1. Entry 0 holds the fallback text, so types index the table directly and 0
// reads the same as 8 or more.
constexpr std::array<std::string_view, 8> management_access_type_names{
    "UNKNOWN TYPE",
    "MANAGEMENT_ACCESS_SYSTEM_MANAGEMENT_URL",
    "MANAGEMENT_ACCESS_SYSTEM_NAME",
    "MANAGEMENT_ACCESS_SYSTEM_PING_ADDRESS",
    "MANAGEMENT_ACCESS_COMPONENT_MANAGEMENT_URL",
    "MANAGEMENT_ACCESS_COMPONENT_NAME",
    "MANAGEMENT_ACCESS_COMPONENT_PING_ADDRESS",
    "MANAGEMENT_ACCESS_ID",
};

}  // namespace

std::ostream& ipmi_field_type_name(std::ostream& out, int32_t type) {
  // The code is signed, so negative values are sorted out before the conversion to unsigned: -1
  // and 4 both print UNKNOWN TYPE.
  return out << (type < 0 ? "UNKNOWN TYPE"
                          : lookup(field_type_names, static_cast<uint32_t>(type), "UNKNOWN TYPE"));
}

std::ostream& ipmi_chassis_type_name(std::ostream& out, uint32_t chassis_type) {
  return out << lookup(chassis_type_names, chassis_type, "INVALID CHASSIS");
}

std::ostream& ipmi_language_name(std::ostream& out, uint32_t language) {
  // 255 lies far outside the table, whose last code is 136, and is a second code for English
  // beside 0. Codes 137 to 254 print UNKNOWN.
  return out << (language == 255 ? "ENGLISH" : lookup(language_names, language, "UNKNOWN"));
}

// The OEM name is built as one text so that its number is decimal whatever
// base the stream is set to.
std::ostream& ipmi_multirecord_type_name(std::ostream& out, uint32_t type_id) {
  // Besides the small types, values above 0xFF take this path and end as UNKNOWN_ID. That limits
  // the number built below to three digits, which the buffer is sized for.
  if (type_id < IPMI_MULTI_OEM || type_id > 0xFF)
    return out << lookup(multirecord_type_names, type_id, "UNKNOWN_ID");
  // The text sets the buffer size; its digits and closing bracket are overwritten.
  char name[] = "IPMI_MULTI_OEM[255]";
  // The literal's size less its terminating zero, 15, which is the index of the first digit.
  constexpr size_t prefix = sizeof "IPMI_MULTI_OEM[" - 1;
  // to_chars ignores stream and locale settings, writes no terminating zero and returns the
  // position after the last digit. For 192 the digits take indexes 15 to 17 and the bracket goes
  // to 18.
  char* end = std::to_chars(name + prefix, name + sizeof name, type_id).ptr;
  *end++ = ']';
  // The length is taken from end, so the output does not depend on a terminating zero.
  return out << std::string_view(name, static_cast<size_t>(end - name));
}

std::ostream& ipmi_voltage_name(std::ostream& out, uint32_t voltage) {
  return out << lookup(voltage_names, voltage, "UNKNOWN VOLTAGE");
}

std::ostream& ipmi_management_access_type_name(std::ostream& out, uint32_t access_type) {
  return out << lookup(management_access_type_names, access_type, "UNKNOWN TYPE");
}
