/*
 * Supplies the default comparison, which leaves no offset out.
 */
#include "eeprom/layout.h"

image_comparison eeprom_layout::compare(std::span<const uint8_t> built, eeprom_image eeprom) {
  return compare_images(built, eeprom);
}
