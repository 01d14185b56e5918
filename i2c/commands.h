// The I2C device commands: read a device's bytes and show them, write the
// test pattern of the local buffer to a device, read and save a device's bytes
// in a text file. A transfer that would not fit in the local buffer is
// refused before the board is asked.
#ifndef CARDSTAMP_I2C_COMMANDS_H
#define CARDSTAMP_I2C_COMMANDS_H

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "board/kxdll.h"

// One command's numbers as the command line gave them; 0 is "not given" for
// the length and the widths, which then take their defaults.
struct i2c_command {
  int32_t address = 0;
  int32_t device_index = 0;
  int32_t data_length = 0;
  int32_t data_width = 0;
  int32_t addr_width = 0;
  std::optional<std::string> address_text;  // the address argument as typed
};

// Which commands the command line named; only the first of read, write and
// save runs.
struct i2c_choice {
  bool read = false;
  bool write = false;
  bool save = false;
};

using i2c_buffer = std::span<uint8_t, KX_EEPROM_SIZE>;

// Each is true when it did what it was asked; false after the lines that say
// why not: a refused transfer, no device at the address, a save file that
// cannot be written.
bool read_i2c_device(i2c_command command, i2c_buffer buffer);
bool write_i2c_device(i2c_command command, i2c_buffer buffer);
bool save_i2c_device(i2c_command command, i2c_buffer buffer);

// Runs the first command chosen: read, write, then save. True when it did
// what it was asked, or when none was chosen.
bool run_i2c(const i2c_choice& choice, const i2c_command& command, i2c_buffer buffer);

// The file the chosen command writes: the save file when the save is the
// command that runs, else none.
std::optional<std::string> i2c_output_file(const i2c_choice& choice, const i2c_command& command);

#endif
