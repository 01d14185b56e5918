// The DUT board's EEPROM, as the table of eeprom/layout.h: what its two
// layouts share, the board's read and write and their failure lines. The
// layouts are dut/tagged_dut_layout.h and dut/fmc_dut_layout.h.
#ifndef CARDSTAMP_DUT_DUT_EEPROM_LAYOUT_H
#define CARDSTAMP_DUT_DUT_EEPROM_LAYOUT_H

#include <optional>
#include <string>

#include "eeprom/layout.h"

class dut_eeprom_layout : public eeprom_layout {
 public:
  // The read's failure adds the hint for all-in-one boards when the Cypress
  // EEPROM, as the run read it, names a DUT image file.
  explicit dut_eeprom_layout(const bool& cypress_names_dut_image)
      : cypress_names_dut_image_(cypress_names_dut_image) {}

  std::string_view eeprom() const final { return "DUT"; }
  std::string_view copy_file() const final;
  // A refused read prints the likely causes on standard output.
  bool read(eeprom_image image) final;
  // A refused write prints "Failed.  This usually means:" and the causes.
  bool write(std::span<const uint8_t> image) final;

 private:
  const bool& cypress_names_dut_image_;
};

// The copy of the image that -dut leaves in the current directory when it
// writes the board.
inline constexpr const char* dut_copy_file = "dut.bin";

// The file -dut writes: the -dut_image file, or else the copy.
std::string dut_output_file(const std::optional<std::string>& image_file);

#endif
