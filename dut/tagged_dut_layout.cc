/*
 * Maps the board layout's build, print and save onto the tagged format's free functions, keeping
 * no state between calls.
 */
#include "dut/tagged_dut_layout.h"

#include <iostream>

#include "dut/tagged_dump.h"
#include "dut/tagged_fields.h"
#include "dut/tagged_image.h"

std::optional<size_t> tagged_dut_layout::build(const std::string& field_file, eeprom_image image) {
  const size_t length = build_tagged_image_from(field_file, image);
  // 0 can mean failure because a finished image holds at least its end tag.
  return length != 0 ? std::optional(length) : std::nullopt;
}

void tagged_dut_layout::print(eeprom_image image) { dump_tagged_image(std::cout, image); }

std::optional<field_lines> tagged_dut_layout::save(eeprom_image image) {
  return tagged_fields_of(image);
}
