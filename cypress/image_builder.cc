/*
 * Turns key and value pairs into a Cypress EEPROM image. Numbers go to fixed header offsets, while
 * texts are appended behind them through the record writer, which works on the same bytes. Every
 * field must be applied before finish, which closes the list.
 */
#include "cypress/image_builder.h"

#include <algorithm>
#include <optional>

#include "cypress/image_numbers.h"
#include "cypress/record_keys.h"
#include "io/number.h"

namespace {

namespace layout = cypress_layout;

uint32_t number(const std::string& value) { return static_cast<uint32_t>(parse_number(value)); }

}  // namespace

cypress_image_builder::cypress_image_builder(std::span<uint8_t, layout::image_size> image)
    : image_(image), records_(image, layout::records) {
  std::fill(image_.begin(), image_.end(), 0);  // config and reserved bytes stay 0
  image_[layout::boot_mode] = layout::boot_mode_identifiers;
}

cypress_field cypress_image_builder::apply(const std::string& key, const std::string& value) {
  if (key == "vid") {
    // Only the low 16 bits are kept: 0x12345 is stored as 45 23.
    put_little_endian_16(image_, layout::vid, number(value));
    has_vid_ = true;
  } else if (key == "pid") {
    put_little_endian_16(image_, layout::pid, number(value));
    has_pid_ = true;
  } else if (key == "version") {
    put_little_endian_16(image_, layout::version, number(value));
  } else if (key == "mem_size") {
    put_big_endian_32(image_, layout::memory_size, number(value));
  } else if (key == "mem_speed") {
    put_big_endian_32(image_, layout::memory_speed, number(value));
  } else if (const std::optional<uint8_t> tag = cypress_tag_of(key)) {
    if (!records_.add(*tag, value)) return cypress_field::no_room;
  } else {
    return cypress_field::unknown;
  }
  return cypress_field::applied;
}

std::optional<size_t> cypress_image_builder::finish() {
  // Checked before the end tag is written, so a refusal leaves the image unclosed. Without records
  // the tag lands at offset 17 and the length is 18.
  if (!has_vid_ || !has_pid_) return std::nullopt;
  return records_.finish(layout::tag_end);
}
