// The keys of a Cypress field file that stand for records, and their tags
// (records/cypress_records.h): the builder, the dump and the save pair them
// here alone.
#ifndef CARDSTAMP_CYPRESS_RECORD_KEYS_H
#define CARDSTAMP_CYPRESS_RECORD_KEYS_H

#include <cstdint>
#include <optional>
#include <string_view>

// The record tag of a key (whole key, case-sensitive), if it has one.
std::optional<uint8_t> cypress_tag_of(std::string_view key);

// The key, which is also the dump's label, of a record's tag; empty for the
// end tag and for tags the layout does not know.
std::string_view cypress_key_of(uint8_t tag);

#endif
