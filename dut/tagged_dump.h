// Printing a tagged DUT EEPROM image as "key:text" lines.
#ifndef CARDSTAMP_DUT_TAGGED_DUMP_H
#define CARDSTAMP_DUT_TAGGED_DUMP_H

#include <cstdint>
#include <ostream>
#include <span>

// Prints "DUT EEPROM:" and one line per known entry that begins in the first
// 256 bytes, up to the end tag. An entry's text runs to its 0x00, or to the
// end of the image when none follows. Entries with unknown tags are skipped.
void dump_tagged_image(std::ostream& out, std::span<const uint8_t> image);

#endif
