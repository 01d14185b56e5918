// Building the tagged DUT EEPROM image from the standard form of dut.txt.
#ifndef CARDSTAMP_DUT_TAGGED_IMAGE_H
#define CARDSTAMP_DUT_TAGGED_IMAGE_H

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "board/kxdll.h"
#include "io/field_source.h"

// Reads field lines from in and writes their entries, in file order, and the
// end tag into image, which is zero-filled first. Returns the image length,
// or 0 after a message on standard error: a bad line, an entry that would not
// fit in the image together with the end tag (nothing is ever written past
// the image), or no device line.
size_t build_tagged_image(field_source& in, std::span<uint8_t, KX_EEPROM_SIZE> image);

// The same for the named field file; image is left untouched when the file
// cannot be opened.
size_t build_tagged_image_from(const std::string& field_file,
                               std::span<uint8_t, KX_EEPROM_SIZE> image);

#endif
