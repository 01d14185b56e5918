// A tagged DUT EEPROM image as the lines of a standard board's dut.txt.
#ifndef CARDSTAMP_DUT_TAGGED_FIELDS_H
#define CARDSTAMP_DUT_TAGGED_FIELDS_H

#include <cstdint>
#include <span>

#include "io/field_lines.h"

// Each entry of the whole image, not only the dump's first 256 bytes, as its
// key, in order: the lines that -dut builds the image from again. Left out,
// and named: entries of unknown tags, a last entry without room for the end
// tag, bytes after the end tag that hold something, and lines without the
// device entry that -dut requires (it refuses to build the image then).
field_lines tagged_fields_of(std::span<const uint8_t> image);

#endif
