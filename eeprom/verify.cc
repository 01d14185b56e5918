/*
 * Builds the expected image from the field file, fills eeprom from either an image file or the
 * board, and compares the two; the outcome tells an unusable field file (stopped) from a failed
 * read or a difference (failed).
 */
#include "eeprom/verify.h"

#include <iostream>

#include "eeprom/comparison.h"
#include "io/image_file.h"
#include "text/outside_text.h"

step_outcome verify_eeprom(eeprom_layout& layout, const std::string& field_file, eeprom_image image,
                           eeprom_image eeprom, const std::optional<std::string>& image_file) {
  const std::optional<size_t> length = layout.build(field_file, image);
  if (!length) return step_outcome::stopped;
  if (image_file) {
    if (!read_image_file(*image_file, eeprom)) return step_outcome::failed;
  } else {
    std::cout << std::endl << std::endl;
    if (!layout.read(eeprom)) return step_outcome::failed;
  }

  // The image is cut to the length that build returned, so what lies past it in the buffer is not
  // taken for expected content.
  const image_comparison comparison = layout.compare(image.first(*length), eeprom);
  std::cout << layout.eeprom() << " EEPROM ";
  if (image_file) std::cout << "image " << outside_text{*image_file} << ' ';
  print_comparison(std::cout, comparison, field_file);
  std::cout << std::endl;
  return comparison.matches() ? step_outcome::done : step_outcome::failed;
}
