// Reading the DUT EEPROM and showing it in the layout the board uses.
#ifndef CARDSTAMP_DUT_DISPLAY_H
#define CARDSTAMP_DUT_DISPLAY_H

// Reads the whole DUT EEPROM into app.dut_eeprom and prints it: the tagged
// layout for a kind of 0, FRU information otherwise. When the board cannot
// read it, prints the likely causes, and the hint for all-in-one boards when
// the Cypress EEPROM names a DUT image file.
void read_dut_eeprom();

// Parses app.dut_eeprom as FRU information into app.fru and prints it, or
// "ipmi_parse failed".
void dump_fmc_dut_eeprom();

#endif
