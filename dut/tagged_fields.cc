/*
 * Takes the lines from the shared record walk, then checks the finished lines for the one key a
 * rebuild cannot do without.
 */
#include "dut/tagged_fields.h"

#include <algorithm>

#include "dut/tagged_layout.h"
#include "eeprom/record_fields.h"

field_lines tagged_fields_of(std::span<const uint8_t> image) {
  field_lines lines;
  add_record_list(lines, image, tagged_first_entry, tagged_end_tag, tagged_key_of);
  const bool has_device = std::ranges::any_of(
      lines.fields(), [](const auto& field) { return field.first == "device"; });
  // Added after the walk's own omissions, so it comes last in the list.
  if (!has_device) lines.leave_out("the device entry that -dut requires");
  return lines;
}
