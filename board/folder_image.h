// Reading an image file of a folder without following a link: neither the
// folder nor the file in it may be one.
#ifndef CARDSTAMP_BOARD_FOLDER_IMAGE_H
#define CARDSTAMP_BOARD_FOLDER_IMAGE_H

#include <cstdint>
#include <span>
#include <string>

#include "board/image_file.h"

// read_image_file of folder/name, a regular file; a missing folder reads as
// a missing file, one that cannot be opened (a link) notes "FOLDER/NAME:
// cannot read: REASON".
image_read read_folder_image(const std::string& folder, const std::string& name,
                             std::span<uint8_t> out);

#endif
