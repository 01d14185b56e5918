// Building the tagged DUT EEPROM image from the standard form of dut.txt.
#ifndef CARDSTAMP_DUT_TAGGED_IMAGE_H
#define CARDSTAMP_DUT_TAGGED_IMAGE_H

#include <cstddef>
#include <cstdint>
#include <istream>
#include <span>

#include "app/app.h"

// Reads field lines from in and writes their entries, in file order, and the
// end tag into image, which is zero-filled first. Returns the image length,
// or 0 after a message on standard error: a bad line, an entry that would not
// fit in the image together with the end tag (nothing is ever written past
// the image), or no device line.
size_t build_tagged_image(std::istream& in, std::span<uint8_t, eeprom_size> image);

// The same for the file named by app.dut_file, into app.dut_eeprom, which is
// left untouched when the file cannot be opened.
size_t build_tagged_dut_image();

#endif
