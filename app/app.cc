/*
 * Builds the global app, wiring the FRU context first because the defaults are then set through
 * it.
 */
#include "app/app.h"

#include "ipmi/ipmi.h"

app_record::app_record() {
  ipmi_wire_context(fru_context, fru_tables, fru, dut_eeprom, KX_EEPROM_SIZE);
  ipmi_set_defaults(fru_context);
}

app_record app;
