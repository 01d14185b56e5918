// -dump's first half: the Cypress EEPROM read from the board and printed.
#ifndef CARDSTAMP_CYPRESS_DUMP_H
#define CARDSTAMP_CYPRESS_DUMP_H

#include <cstdint>
#include <ostream>
#include <span>

#include "cypress/image_layout.h"

// Prints the header fields of image in hexadecimal and its desc and
// dut_image records in order, reading no byte past the image. Returns true
// when a dut_image record has a non-empty text. The stream's formatting is
// left as it was.
bool print_cypress_eeprom(std::ostream& out,
                          std::span<const uint8_t, cypress_layout::image_size> image);

// Reads the board's Cypress EEPROM into image and prints it on standard
// output. Returns true when it names a DUT image. A failed read is reported
// on standard error, prints nothing else and returns false.
bool dump_cypress(std::span<uint8_t, cypress_layout::image_size> image);

#endif
