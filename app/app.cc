#include "app/app.h"

#include "ipmi/ipmi.h"

App::App() {
  ipmi_wire_context(fru_context, fru_tables, fru, dut_eeprom, KX_EEPROM_SIZE);
  ipmi_set_defaults(fru_context);
}

App app;
