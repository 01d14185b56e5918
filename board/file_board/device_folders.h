// The folders of the board of files, i2c/ with the I2C devices and eeprom/
// with an all-in-one board's DUT images, are trusted as the board directory
// is (board/backend/board_folder.h): whoever may write them decides what
// the devices read and write.
#ifndef CARDSTAMP_BOARD_FILE_BOARD_DEVICE_FOLDERS_H
#define CARDSTAMP_BOARD_FILE_BOARD_DEVICE_FOLDERS_H

#include <optional>
#include <string>

#include "board/backend/board_folder.h"

// The line that refuses i2c/ or eeprom/ when others may write it
// ("BOARD/i2c: refused as the board's I2C devices: others may write it; ...");
// nothing when neither is refused, or there.
std::optional<std::string> device_folders_refusal(const board_folder& folder);

#endif
