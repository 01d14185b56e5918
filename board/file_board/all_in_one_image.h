// The DUT image of an all-in-one board. Such a board has no DUT EEPROM chip:
// its DUT image is the file eeprom/NAME of the board directory, NAME the first
// dut_image record of the Cypress EEPROM, and the tool makes that file with
// -dut_image. Nothing outside the eeprom folder is ever opened.
#ifndef CARDSTAMP_BOARD_FILE_BOARD_ALL_IN_ONE_IMAGE_H
#define CARDSTAMP_BOARD_FILE_BOARD_ALL_IN_ONE_IMAGE_H

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "board/backend/board_failure.h"
#include "board/backend/board_folder.h"

inline constexpr std::string_view all_in_one_image_folder = "eeprom";

// Fills out as a DUT EEPROM read would from the image file that cypress_image
// names: its bytes, 0xFF past its end. No name, or no such file, fails
// silently, as a missing chip does (the tool's own hint tells it); a name that
// is not a plain file name, or a file that cannot be read, fails with its
// line. The file must be a regular file, not a link, and the folder a
// folder, not a link ("BOARD/eeprom/NAME: cannot read: Not a directory").
board_outcome read_all_in_one_image(const board_folder& folder,
                                    std::span<const uint8_t> cypress_image, std::span<uint8_t> out);

// The failure of the DUT EEPROM write that such a board cannot take: where
// its DUT image lives and how it is made.
board_failure all_in_one_write_refusal(const board_folder& folder);

#endif
