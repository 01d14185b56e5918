// The standard DUT EEPROM's tagged layout: entries of a tag byte, the value's
// bytes and 0x00, one after another from offset 0, closed by the end tag.
#ifndef CARDSTAMP_DUT_TAGGED_LAYOUT_H
#define CARDSTAMP_DUT_TAGGED_LAYOUT_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

inline constexpr size_t tagged_first_entry = 0;
inline constexpr uint8_t tagged_end_tag = 0x05;

// The dump looks only at entries that begin below this offset.
inline constexpr size_t tagged_dump_window = 256;

// The tag of a dut.txt key (whole key, case-sensitive), if it has one.
std::optional<uint8_t> tagged_tag_of(std::string_view key);

// The key, which is also the dump's label, of a tag; empty for the end tag
// and for tags the layout does not know.
std::string_view tagged_key_of(uint8_t tag);

#endif
