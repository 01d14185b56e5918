// A Cypress EEPROM image as the lines of a Cypress field file.
#ifndef CARDSTAMP_CYPRESS_CYPRESS_FIELDS_H
#define CARDSTAMP_CYPRESS_CYPRESS_FIELDS_H

#include <cstdint>
#include <span>

#include "cypress/image_layout.h"
#include "io/field_lines.h"

// vid, pid, version, mem_size and mem_speed in hexadecimal (a 32-bit value
// from 0x80000000 up as the negative decimal that the number reader takes
// for it), then each desc and dut_image record in order: the lines that -cy
// builds the image from again. Left out, and named: a boot mode, config or
// reserved byte other than the builder's, records of other tags, a last
// record without room for the end tag, and bytes after the end tag that
// hold something.
field_lines cypress_fields_of(std::span<const uint8_t, cypress_layout::image_size> image);

#endif
