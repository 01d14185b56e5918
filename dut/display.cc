#include "dut/display.h"

#include <iostream>

#include "app/app.h"
#include "board/kxdll.h"
#include "dut/failure_causes.h"
#include "dut/tagged_dump.h"
#include "ipmi/ipmi.h"

void dump_fmc_dut_eeprom() {
  if (ipmi_parse(&app.fru_context) == ipmi_ok) {
    ipmi_dump(std::cout, app.fru);
  } else {
    std::cout << "ipmi_parse failed" << std::endl;
  }
}

void read_dut_eeprom() {
  std::cout << "Reading DUT EEPROM ..." << std::endl;
  if (KxBoardReadDutEEPROM(0, 0, app.dut_eeprom, eeprom_size) != 0) {
    if (app.dut_eeprom_type != 0) {
      dump_fmc_dut_eeprom();
    } else {
      dump_tagged_dut_eeprom();
    }
    return;
  }
  print_failure_causes("Could not read DUT EEPROM.  This usually means:");
  if (app.cypress_has_dut_image) {
    for (const char* line : {"****", "Also, the Cypress EEPROM has the DUT EEPROM File",
                             "field filled in.  This means that the DUT EEPROM image",
                             "file could not be found under the eeprom subdirectory"}) {
      std::cout << '\t' << line << std::endl;
    }
  }
}
