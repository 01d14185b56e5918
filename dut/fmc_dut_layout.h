// The DUT EEPROM of an FMC card: IPMI FRU information, built from the FMC
// keys (dut/fmc_keys.h) and parsed for the dump.
#ifndef CARDSTAMP_DUT_FMC_DUT_LAYOUT_H
#define CARDSTAMP_DUT_FMC_DUT_LAYOUT_H

#include <array>

#include "dut/dut_eeprom_layout.h"
#include "ipmi/ipmi.h"

class fmc_dut_layout final : public dut_eeprom_layout {
 public:
  // The field file's values go into the context's record, and the dump
  // parses into it; the record holds the defaults until then.
  fmc_dut_layout(ipmi_parse_context& fru_context, const bool& cypress_names_dut_image)
      : dut_eeprom_layout(cypress_names_dut_image), fru_context_(fru_context) {}

  // Also prints the record it built.
  std::optional<size_t> build(const std::string& field_file, eeprom_image image) override;
  // The parsed record, or "ipmi_parse failed".
  void print(eeprom_image image) override;
  // All but the manufacturing date (dut/fru_comparison.h).
  image_comparison compare(std::span<const uint8_t> built, eeprom_image eeprom) override;
  // dut/fru_fields.h; "ipmi_parse failed", as -dump says, for an EEPROM
  // without FRU information.
  std::optional<field_lines> save(eeprom_image image) override;

 private:
  ipmi_parse_context& fru_context_;
  std::array<uint8_t, KX_EEPROM_SIZE> rebuilt_{};  // the save's image built again
};

#endif
