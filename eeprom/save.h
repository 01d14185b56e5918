// -save_cy and -save_dut: an EEPROM kept as a field file that programming
// turns back into the same image.
#ifndef CARDSTAMP_EEPROM_SAVE_H
#define CARDSTAMP_EEPROM_SAVE_H

#include <string>

#include "eeprom/layout.h"

// Reads the EEPROM into image and writes its field lines to save_file, whole
// or not at all, each line ended as the system ends a text file's:
// "Saved NAME EEPROM to FILE" on standard output, then on standard error
// "FILE: not kept: WHAT" for each thing the lines do not hold. True when
// the file holds all of the image; false after the lines of a read the board
// refused, of an EEPROM with nothing to save, of a file that cannot be
// written, or when something was not kept.
bool save_eeprom(eeprom_layout& layout, const std::string& save_file, eeprom_image image);

#endif
