// -verify for one EEPROM: the image built from its field file against what
// the board, or an all-in-one board's image file, holds.
#ifndef CARDSTAMP_EEPROM_VERIFY_H
#define CARDSTAMP_EEPROM_VERIFY_H

#include <optional>
#include <string>

#include "eeprom/layout.h"
#include "io/step_outcome.h"

// Builds the image of the field file into image, printing what programming
// prints up to its question; then, where the question would be, reads the
// EEPROM into eeprom, or the image file, and says on one line on standard
// output whether it matches the image. Asks nothing, writes nothing. Stopped
// when the field file cannot be used (as programming is); failed when the
// EEPROM or the file cannot be read, or differs.
step_outcome verify_eeprom(eeprom_layout& layout, const std::string& field_file, eeprom_image image,
                           eeprom_image eeprom, const std::optional<std::string>& image_file);

#endif
