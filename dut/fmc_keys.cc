/*
 * Applies one key to the FRU record, trying the text keys first and then the voltage keys, whose
 * position in the table selects the output record.
 */
#include "dut/fmc_keys.h"

#include <iostream>

#include "io/number.h"
#include "ipmi/ipmi.h"

field_use apply_fmc_field(ipmi_fru& fru, const std::string& key, const std::string& value) {
  for (const fmc_text_key& text : fmc_text_keys) {
    if (text.key == key) {
      ipmi_set_string(value.c_str(), fru.board.*text.field);  // a refused text changes nothing
      return field_use::applied;
    }
  }
  for (size_t entry = 0; entry < fmc_voltage_keys.size(); ++entry) {
    if (fmc_voltage_keys[entry] == key) {
      auto& outputs = fru.multirecord.dc_output;
      // With three records filled, vio_b_m2c.nominal (entry 3) is refused.
      if (outputs.records == nullptr || entry >= outputs.num_filled) {
        std::cerr << "No DC output record for " << key << std::endl;
        return field_use::refused;
      }
      // In 10 mV units, 12 V is 1200.
      outputs.records[entry].nominal_voltage = parse_number(value);
      return field_use::applied;
    }
  }
  return field_use::unknown;
}
