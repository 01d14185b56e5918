// Reads a Cypress field file into an image builder through the shared
// field-file loop.
#ifndef CARDSTAMP_CYPRESS_FIELD_READER_H
#define CARDSTAMP_CYPRESS_FIELD_READER_H

#include <istream>

#include "cypress/image_builder.h"

// Applies every field of the file in order; false at the first bad line,
// with its message on standard error. A record that does not fit is refused
// with "Line " + n + ": Cypress EEPROM full: ..." naming its needs.
bool read_cypress_fields(std::istream& in, cypress_image_builder& builder);

#endif
