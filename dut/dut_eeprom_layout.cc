/*
 * Reads and writes the DUT EEPROM through the board library, turning its result codes into a bool
 * and printing the causes of a refusal. The two tests differ: a read succeeds on any nonzero
 * result, a write only on exactly 1.
 */
#include "dut/dut_eeprom_layout.h"

#include <iostream>

#include "board/kxdll.h"
#include "dut/failure_causes.h"

std::string_view dut_eeprom_layout::copy_file() const { return dut_copy_file; }

bool dut_eeprom_layout::read(eeprom_image image) {
  if (KxBoardReadDutEEPROM(0, 0, image.data(), static_cast<int32_t>(image.size())) != 0) {
    return true;
  }
  print_failure_causes("Could not read DUT EEPROM.  This usually means:");
  // A reference to the caller's flag, so its value at the time of the failure decides.
  if (cypress_names_dut_image_) {
    for (const char* line : {"****", "Also, the Cypress EEPROM has the DUT EEPROM File",
                             "field filled in.  This means that the DUT EEPROM image",
                             "file could not be found under the eeprom subdirectory"}) {
      std::cout << '\t' << line << std::endl;
    }
  }
  return false;
}

bool dut_eeprom_layout::write(std::span<const uint8_t> image) {
  if (KxBoardWriteDutEEPROM(0, 0, image.data(), static_cast<int32_t>(image.size())) == 1) {
    std::cout << "Success" << std::endl;
    return true;
  }
  print_failure_causes("Failed.  This usually means:");
  return false;
}

// A given name is kept even when empty.
std::string dut_output_file(const std::optional<std::string>& image_file) {
  return image_file.value_or(dut_copy_file);
}
