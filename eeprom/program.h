// Programming one EEPROM from its field file.
#ifndef CARDSTAMP_EEPROM_PROGRAM_H
#define CARDSTAMP_EEPROM_PROGRAM_H

#include <optional>
#include <string>

#include "eeprom/layout.h"
#include "io/step_outcome.h"

// Builds the image of the field file into image; then, after the operator's
// yes, saves it to the layout's copy file and writes it to the board. With
// an image file the image goes to that file alone, without a question.
// Stopped when the field file or the image file cannot be used (its message
// printed; nothing of the step is written); failed when the board refused
// the write; done also when the operator declined.
step_outcome program_eeprom(eeprom_layout& layout, const std::string& field_file,
                            eeprom_image image, const std::optional<std::string>& image_file);

#endif
