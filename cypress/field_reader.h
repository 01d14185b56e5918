// Reads a Cypress field file into an image builder through the shared
// field-file loop.
#ifndef CARDSTAMP_CYPRESS_FIELD_READER_H
#define CARDSTAMP_CYPRESS_FIELD_READER_H

#include "cypress/image_builder.h"
#include "io/field_source.h"

// Applies every field of the file in order; false at the first bad line,
// with its message on standard error. A record that does not fit is refused
// with "Line " + n + ": Cypress EEPROM full: ..." naming its needs.
bool read_cypress_fields(field_source& in, cypress_image_builder& builder);

#endif
