// A record list (records/record_list.h) as lines of a field file.
#ifndef CARDSTAMP_EEPROM_RECORD_FIELDS_H
#define CARDSTAMP_EEPROM_RECORD_FIELDS_H

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "io/field_lines.h"

// The key of a record's tag; empty for a tag without one.
using record_key = std::string_view (*)(uint8_t tag);

// Adds each record of the list from start, in order, under the key of its
// tag. Left out, and named: a record of a tag without a key, a text a line
// cannot hold, a last record that leaves no byte for the end tag (the list
// then has none, and a builder could not make it again), and bytes after the
// end tag that hold something, neither 0x00, as a built image has there, nor
// 0xFF, as an erased part has: programming writes up to the end tag alone.
void add_record_list(field_lines& lines, std::span<const uint8_t> image, size_t start,
                     uint8_t end_tag, record_key key_of);

#endif
