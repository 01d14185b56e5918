// The actions the tool documents, each run on the global app: the settings
// and buffers it needs are taken from app's members and passed to the
// action's code, and what it answers is stored back there.
#ifndef CARDSTAMP_APP_ACTIONS_H
#define CARDSTAMP_APP_ACTIONS_H

#include <cstddef>
#include <optional>
#include <string>

#include "io/step_outcome.h"

// Without -cy it does nothing and is done.
step_outcome program_cypress_eeprom();
// Its read, as every read of the Cypress EEPROM, sets
// app.cypress_has_dut_image to whether the EEPROM names a DUT image.
void dump_cypress_eeprom();

// -dump's DUT half, in the layout of the board's kind.
void read_dut_eeprom();
// Without -dut it does nothing and is done.
step_outcome program_dut_eeprom();

// -verify's two steps; without their field file each does nothing and is
// done. The DUT's compares with the -dut_image file when one is given.
step_outcome verify_cypress_eeprom();
step_outcome verify_dut_eeprom();

// The saves; without their option each does nothing and succeeds.
bool save_cypress_eeprom();
bool save_dut_eeprom();

// True when the command did what it was asked (run_i2c_command: also when
// none was given).
bool read_i2c();
bool write_i2c();
bool save_i2c();
bool run_i2c_command();

// The files the run's -dut and I2C command write.
std::string dut_output_file();
std::optional<std::string> i2c_output_file();

#endif
