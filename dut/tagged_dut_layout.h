// The DUT EEPROM of a standard DUT board: the tagged layout (dut/tagged_layout.h).
#ifndef CARDSTAMP_DUT_TAGGED_DUT_LAYOUT_H
#define CARDSTAMP_DUT_TAGGED_DUT_LAYOUT_H

#include "dut/dut_eeprom_layout.h"

class tagged_dut_layout final : public dut_eeprom_layout {
 public:
  using dut_eeprom_layout::dut_eeprom_layout;

  std::optional<size_t> build(const std::string& field_file, eeprom_image image) override;
  void print(eeprom_image image) override;
  // dut/tagged_fields.h
  std::optional<field_lines> save(eeprom_image image) override;
};

#endif
