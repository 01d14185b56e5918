/*
 * Prints a DUT EEPROM in one of two layouts. The read fills the caller's buffer, then kind picks
 * the tagged listing or the FRU parse; a failed read gives a list of likely causes instead.
 */
#include "dut/display.h"

#include <iostream>

#include "dut/failure_causes.h"
#include "dut/tagged_dump.h"

void dump_fmc(ipmi_parse_context& fru_context) {
  if (ipmi_parse(&fru_context) == ipmi_ok) {
    ipmi_dump(std::cout, *fru_context.fru);
  } else {
    std::cout << "ipmi_parse failed" << std::endl;
  }
}

void read_dut(std::span<uint8_t, KX_EEPROM_SIZE> image, int32_t kind,
              ipmi_parse_context& fru_context, bool cypress_names_dut_image) {
  std::cout << "Reading DUT EEPROM ..." << std::endl;
  // Zero is the failure result; anything else takes the branch that prints and returns.
  if (KxBoardReadDutEEPROM(0, 0, image.data(), static_cast<int32_t>(image.size())) != 0) {
    if (kind != 0) {
      // The context must already point at image, since the buffer isn't passed along.
      dump_fmc(fru_context);
    } else {
      dump_tagged_image(std::cout, image);
    }
    return;
  }
  print_failure_causes("Could not read DUT EEPROM.  This usually means:");
  if (cypress_names_dut_image) {
    for (const char* line : {"****", "Also, the Cypress EEPROM has the DUT EEPROM File",
                             "field filled in.  This means that the DUT EEPROM image",
                             "file could not be found under the eeprom subdirectory"}) {
      std::cout << '\t' << line << std::endl;
    }
  }
}
