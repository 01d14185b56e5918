// An EEPROM image held in a file: its first bytes, and 0xFF past its end, as
// an erased EEPROM reads.
#ifndef CARDSTAMP_BOARD_FILE_BOARD_IMAGE_FILE_H
#define CARDSTAMP_BOARD_FILE_BOARD_IMAGE_FILE_H

#include <cstdint>
#include <span>
#include <string>

#include "board/backend/board_failure.h"
#include "files/checked_open.h"
#include "files/followed_links.h"

// Fills out with the first out.size() bytes of the file that name leads to,
// 0xFF past its end. A missing file leaves out all 0xFF and fails silently
// as nothing there; a file that cannot be read, or is not of an accepted
// kind, fails with "PATH: cannot read: REASON".
board_outcome read_image_file(const named_file& name, const std::string& path,
                              std::span<uint8_t> out, accepted_files accepted);

#endif
