// An EEPROM image held in a file: its first bytes, and 0xFF past its end, as
// an erased EEPROM reads.
#ifndef CARDSTAMP_BOARD_FILE_BOARD_IMAGE_FILE_H
#define CARDSTAMP_BOARD_FILE_BOARD_IMAGE_FILE_H

#include <fcntl.h>

#include <cstdint>
#include <span>
#include <string>

#include "files/checked_open.h"

enum class image_read { done, missing, failed };

// Fills out with the first out.size() bytes of the file at path (opened with
// the extra flags, e.g. O_NOFOLLOW), 0xFF past its end; a missing file leaves
// out all 0xFF. A file that cannot be read, or is not of an accepted kind,
// fails with "PATH: cannot read: REASON" noted.
image_read read_image_file(const std::string& path, std::span<uint8_t> out, accepted_files accepted,
                           int flags = 0);

// The same for the file name in the open folder directory, which the line
// calls path.
image_read read_image_file_at(int directory, const std::string& name, const std::string& path,
                              std::span<uint8_t> out, accepted_files accepted, int flags);

#endif
