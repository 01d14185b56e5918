/*
 * Finds the place in the FRU record that a key stands for, trying the board texts first and the
 * rail voltages second. Both tables are matched exactly, so a different case or a stray space
 * makes a key unknown.
 */
#include "dut/fmc_keys.h"

#include <array>
#include <iostream>
#include <string_view>

#include "io/number.h"
#include "ipmi/ipmi.h"

namespace {

struct text_key {
  // A pointer to member lets one loop reach each of the texts in whatever record is passed in.
  std::string_view key;
  ipmi_field ipmi_board_area::*field;
};

constexpr std::array<text_key, 4> text_keys = {{
    {"manufacturer_name", &ipmi_board_area::manufacturer},
    {"product_name", &ipmi_board_area::product_name},
    {"serial_number", &ipmi_board_area::serial_number},
    {"part_number", &ipmi_board_area::part_number},
}};

// Indexed by the rail's DC output entry, which is also its output number.
constexpr std::array<std::string_view, 6> voltage_keys = {
    "vadj.nominal",      "3p3v.nominal",       "12p0v.nominal",
    "vio_b_m2c.nominal", "vref_a_m2c.nominal", "vref_b_m2c.nominal",
};

}  // namespace

field_use apply_fmc_field(ipmi_fru& fru, const std::string& key, const std::string& value) {
  for (const text_key& text : text_keys) {
    if (text.key == key) {
      ipmi_set_string(value.c_str(), fru.board.*text.field);  // a refused text changes nothing
      return field_use::applied;
    }
  }
  for (size_t entry = 0; entry < voltage_keys.size(); ++entry) {
    // The position in the table is the record index: 12p0v.nominal is at 2 and sets records[2].
    if (voltage_keys[entry] == key) {
      auto& outputs = fru.multirecord.dc_output;
      // Null is tested before the index is used; with three entries filled, entry 3 is already
      // refused.
      if (outputs.records == nullptr || entry >= outputs.num_filled) {
        std::cerr << "No DC output record for " << key << std::endl;
        return field_use::refused;
      }
      outputs.records[entry].nominal_voltage = parse_number(value);
      return field_use::applied;
    }
  }
  return field_use::unknown;
}
