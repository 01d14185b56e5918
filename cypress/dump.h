// -dump's first half: the Cypress EEPROM's image as it is printed.
#ifndef CARDSTAMP_CYPRESS_DUMP_H
#define CARDSTAMP_CYPRESS_DUMP_H

#include <cstdint>
#include <ostream>
#include <span>

#include "cypress/image_layout.h"

// Prints the header fields of image in hexadecimal and its desc and
// dut_image records in order, reading no byte past the image. The stream's
// formatting is left as it was.
void print_cypress_eeprom(std::ostream& out,
                          std::span<const uint8_t, cypress_layout::image_size> image);

#endif
