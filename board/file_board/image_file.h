// An EEPROM image held in a file: its first bytes, and 0xFF past its end, as
// an erased EEPROM reads.
#ifndef CARDSTAMP_BOARD_FILE_BOARD_IMAGE_FILE_H
#define CARDSTAMP_BOARD_FILE_BOARD_IMAGE_FILE_H

#include <cstdint>
#include <span>
#include <string>

#include "board/backend/board_failure.h"
#include "files/checked_open.h"

// Fills out with the first out.size() bytes of the file at path (opened with
// the extra flags, e.g. O_NOFOLLOW), 0xFF past its end. A missing file leaves
// out all 0xFF and fails silently as nothing there; a file that cannot be
// read, or is not of an accepted kind, fails with "PATH: cannot read: REASON".
board_outcome read_image_file(const std::string& path, std::span<uint8_t> out,
                              accepted_files accepted, int flags = 0);

// read_image_file of name in the open folder directory (AT_FDCWD for none),
// which the failure's line calls path.
board_outcome read_image_file_at(int directory, const std::string& name, const std::string& path,
                                 std::span<uint8_t> out, accepted_files accepted, int flags);

// The same for the regular file name in folder, neither of them a link: a
// folder that is missing fails silently as nothing there, one that cannot be
// opened with "FOLDER/NAME: cannot read: REASON".
board_outcome read_image_file_in(const std::string& folder, const std::string& name,
                                 std::span<uint8_t> out);

#endif
