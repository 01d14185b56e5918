/*
 * Turns an image into field lines that build it again. Header bytes that no field can express are
 * compared with what the builder writes and named as left out when they differ; the numbers follow
 * in a fixed order, then the records. The number formats matter, because the field reader has to
 * take the same bits back.
 */
#include "cypress/cypress_fields.h"

#include <cstdio>
#include <string>

#include "cypress/image_numbers.h"
#include "cypress/record_keys.h"
#include "eeprom/record_fields.h"
#include "text/hex_number.h"

namespace {

namespace layout = cypress_layout;

// "0x", four digits and the closing zero take 7 of the 8 bytes; callers pass 16-bit values.
std::string hex_16(uint32_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%04x", static_cast<unsigned>(value));
  return text;
}

// Numbers are read as signed 32-bit ones: one with the top bit set only as
// the negative number of the same bits.
std::string number_32(uint32_t value) {
  // 0x80000000 becomes -2147483648 and 0xffffffff becomes -1, while 0x7fffffff stays hexadecimal.
  if (value >= 0x80000000u) return std::to_string(static_cast<int32_t>(value));
  char text[12];
  std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(value));
  return text;
}

// Adds no line for a differing byte, just a note: a boot mode of 0xC2 gives "the boot mode 0xC2".
void keep_fixed_byte(field_lines& lines, std::span<const uint8_t> image, size_t offset,
                     uint8_t builders, const char* name) {
  if (image[offset] != builders) {
    lines.leave_out(std::string(name) + " " + hex_number(image[offset]));
  }
}

}  // namespace

field_lines cypress_fields_of(std::span<const uint8_t, layout::image_size> image) {
  field_lines lines;
  keep_fixed_byte(lines, image, layout::boot_mode, layout::boot_mode_identifiers, "the boot mode");
  keep_fixed_byte(lines, image, layout::config, 0, "the config byte");
  keep_fixed_byte(lines, image, layout::reserved, 0, "the reserved byte");
  lines.add("vid", hex_16(little_endian_16(image, layout::vid)), "the VID");
  lines.add("pid", hex_16(little_endian_16(image, layout::pid)), "the PID");
  lines.add("version", hex_16(little_endian_16(image, layout::version)), "the version");
  lines.add("mem_size", number_32(big_endian_32(image, layout::memory_size)), "the memory size");
  lines.add("mem_speed", number_32(big_endian_32(image, layout::memory_speed)), "the memory speed");
  add_record_list(lines, image, layout::records, layout::tag_end, cypress_key_of);
  return lines;
}
