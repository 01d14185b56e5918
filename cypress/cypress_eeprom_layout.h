// The capture board's Cypress EEPROM and its one layout, as the table of
// eeprom/layout.h.
#ifndef CARDSTAMP_CYPRESS_CYPRESS_EEPROM_LAYOUT_H
#define CARDSTAMP_CYPRESS_CYPRESS_EEPROM_LAYOUT_H

#include "eeprom/layout.h"

class cypress_eeprom_layout final : public eeprom_layout {
 public:
  // Each read that succeeds sets names_dut_image to whether the EEPROM names
  // a DUT image file, for the DUT EEPROM's hint to all-in-one boards.
  explicit cypress_eeprom_layout(bool& names_dut_image) : names_dut_image_(names_dut_image) {}

  std::string_view eeprom() const override { return "Cypress"; }
  std::string_view copy_file() const override;
  // A refused read is two lines on standard error.
  bool read(eeprom_image image) override;
  // A refused write: "Failed.  This usually means the board is not connected."
  bool write(std::span<const uint8_t> image) override;
  // The image of a Cypress field file; a file without vid or pid is refused
  // with "VID and PID must be specified".
  std::optional<size_t> build(const std::string& field_file, eeprom_image image) override;
  void print(eeprom_image image) override;
  // cypress/cypress_fields.h
  std::optional<field_lines> save(eeprom_image image) override;

 private:
  bool& names_dut_image_;
};

// The copy of the image that -cy leaves in the current directory.
inline constexpr const char* cypress_copy_file = "cypress.bin";

#endif
