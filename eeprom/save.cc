/*
 * Runs three steps, read, layout.save and write, each only when the one before it succeeded, and
 * returns true only if nothing was left out of the lines.
 */
#include "eeprom/save.h"

#include <iostream>
#include <optional>

#include "io/output_file.h"
#include "text/outside_text.h"

bool save_eeprom(eeprom_layout& layout, const std::string& save_file, eeprom_image image) {
  if (!layout.read(image)) return false;
  const std::optional<field_lines> lines = layout.save(image);
  // With no lines, || stops before the write, so save_file is not touched.
  if (!lines || !write_told(save_file, write_output_text_file(save_file, lines->text()))) {
    return false;
  }
  std::cout << "Saved " << layout.eeprom() << " EEPROM to " << outside_text{save_file} << std::endl;
  for (const std::string& what : lines->left_out()) {
    std::cerr << outside_text{save_file} << ": not kept: " << what << std::endl;
  }
  return lines->left_out().empty();
}
