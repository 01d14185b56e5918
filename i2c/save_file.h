// The text file in which -save_i2c keeps its dump.
#ifndef CARDSTAMP_I2C_SAVE_FILE_H
#define CARDSTAMP_I2C_SAVE_FILE_H

#include <optional>
#include <string>

// "cardstamp_save_" + the address argument as typed + ".txt", always a file
// in the current directory: every character that a file name cannot hold
// ("/"; on Windows also "\", ":", *?"<>| and control bytes) becomes "_".
// Without an address argument the address is 0 and the text taken is "0".
std::string save_file_name(const std::optional<std::string>& address_text);

#endif
