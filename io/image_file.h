// An EEPROM image kept in a file, such as an all-in-one board's DUT image.
#ifndef CARDSTAMP_IO_IMAGE_FILE_H
#define CARDSTAMP_IO_IMAGE_FILE_H

#include <cstdint>
#include <span>
#include <string>

// Fills image as the board reads such a file for the EEPROM: its first
// bytes, as many as image holds, and 0xFF, an erased EEPROM's byte, past its
// end. A file that cannot be read is one line on standard error, "PATH:
// cannot open: REASON" or "PATH: cannot read: REASON", and false.
bool read_image_file(const std::string& path, std::span<uint8_t> image);

#endif
