// -cy: the Cypress EEPROM programmed from a Cypress field file.
#ifndef CARDSTAMP_CYPRESS_PROGRAM_H
#define CARDSTAMP_CYPRESS_PROGRAM_H

#include <cstdint>
#include <span>
#include <string>

#include "cypress/image_layout.h"
#include "io/step_outcome.h"

// Builds the image in image from the Cypress field file and, once the
// operator confirms, saves it to cypress.bin and writes it to the board.
// Stopped when the file cannot be used (its message already printed): then
// nothing is written. Failed when the board refuses the write; done also
// when the operator declines.
step_outcome program_cypress(const std::string& field_file,
                     std::span<uint8_t, cypress_layout::image_size> image);

// The copy of the image that -cy leaves in the current directory.
inline constexpr const char* cypress_copy_file = "cypress.bin";

#endif
