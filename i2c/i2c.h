// The I2C device commands: read a device's bytes and show them, write the
// test pattern of the local buffer to a device, read and save a device's bytes
// in a text file. The local buffer is app.cypress_eeprom; a transfer that
// would not fit in it is refused before the board is asked.
#ifndef CARDSTAMP_I2C_I2C_H
#define CARDSTAMP_I2C_I2C_H

#include <optional>
#include <string>

void read_i2c();
void write_i2c();
void save_i2c();

// Runs the first command the command line asked for: read, write, then save.
void run_i2c_command();

// The file the run's I2C command writes: the save file when the save is the
// command that runs, else none.
std::optional<std::string> i2c_output_file();

#endif
