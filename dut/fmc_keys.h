// The keys of an FMC card's dut.txt: four board texts and the nominal
// voltages of the six FMC supply rails.
#ifndef CARDSTAMP_DUT_FMC_KEYS_H
#define CARDSTAMP_DUT_FMC_KEYS_H

#include <array>
#include <string>
#include <string_view>

#include "io/field_file.h"
#include "ipmi/ipmi.h"

// A board text's key, its field of the board area and its name in the
// tool's lines.
struct fmc_text_key {
  std::string_view key;
  ipmi_field ipmi_board_area::*field;
  std::string_view name;
};

inline constexpr std::array<fmc_text_key, 4> fmc_text_keys = {{
    {"manufacturer_name", &ipmi_board_area::manufacturer, "the manufacturer name"},
    {"product_name", &ipmi_board_area::product_name, "the product name"},
    {"serial_number", &ipmi_board_area::serial_number, "the serial number"},
    {"part_number", &ipmi_board_area::part_number, "the part number"},
}};

// The rails' keys, indexed by the rail's DC output entry, which is also its
// output number.
inline constexpr std::array<std::string_view, 6> fmc_voltage_keys = {
    "vadj.nominal",      "3p3v.nominal",       "12p0v.nominal",
    "vio_b_m2c.nominal", "vref_a_m2c.nominal", "vref_b_m2c.nominal",
};

// Applies one dut.txt field to the record. A text goes through
// ipmi_set_string: one it refuses (64 or more characters, or exactly one)
// leaves the field as it was, without a message. A voltage, in 10 mV units,
// is read as a number and stored into the DC output record whose entry
// number is the rail's; a record without that entry is refused with a
// message. A key that is not an FMC key is unknown.
field_use apply_fmc_field(ipmi_fru& fru, const std::string& key, const std::string& value);

#endif
