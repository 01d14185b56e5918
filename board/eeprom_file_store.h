// The EEPROM kept in a file. A missing file is an erased EEPROM (every byte
// 0xFF), and so is every byte past the end of a short file.
//
// A write to a regular file builds the whole new image (at least KX_EEPROM_SIZE
// bytes) in a new file beside it and renames that over the old one, so that a
// crash or a failed write leaves the old image whole. A file that cannot be
// replaced that way, one that is not a regular file (a device) or that lives
// in sysfs (an at24 EEPROM's "eeprom" file), is written in place. Symbolic
// links are followed: the file they lead to is the EEPROM.
#ifndef CARDSTAMP_BOARD_EEPROM_FILE_STORE_H
#define CARDSTAMP_BOARD_EEPROM_FILE_STORE_H

#include <string>

#include "board/eeprom_store.h"

// The location is a path, relative ones taken from the board directory; a
// write creates the board directory when it is missing.
extern const eeprom_store eeprom_file_store;

// Whether a write to path changes the file in place instead of replacing it.
bool eeprom_file_written_in_place(const std::string& path);

#endif
