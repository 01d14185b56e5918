/*
 * Compares a built image with an EEPROM's bytes and words the result as one line. The comparison
 * gathers counts and the first difference in one pass; printing works from that result alone,
 * without the images.
 */
#include "eeprom/comparison.h"

#include <algorithm>
#include <ostream>

#include "text/hex_number.h"
#include "text/outside_text.h"

image_comparison compare_images(std::span<const uint8_t> built, std::span<const uint8_t> eeprom,
                                std::span<const size_t> left_out) {
  image_comparison comparison;
  comparison.length = built.size();
  for (size_t offset = 0; offset < built.size(); ++offset) {
    // A left-out offset passes as equal, yet length still counts it.
    if (eeprom[offset] == built[offset] || std::ranges::find(left_out, offset) != left_out.end()) {
      continue;
    }
    // Tested before it rises, so only the first difference sets the offset and the two bytes.
    if (comparison.differing++ == 0) {
      comparison.first = offset;
      comparison.expected = built[offset];
      comparison.read = eeprom[offset];
    }
  }
  return comparison;
}

size_t bytes_holding_data(std::span<const uint8_t> bytes) {
  return static_cast<size_t>(
      std::ranges::count_if(bytes, [](uint8_t byte) { return byte != 0x00 && byte != 0xFF; }));
}

void print_comparison(std::ostream& out, const image_comparison& comparison,
                      const std::string& field_file) {
  // Neither form ends its line; that is left to the caller.
  if (comparison.matches()) {
    out << "matches " << outside_text{field_file};
    if (!comparison.made.empty()) out << ", made " << comparison.made;
    return;
  }
  out << "differs from " << outside_text{field_file} << " at offset "
      << hex_number(comparison.first) << ": expected " << hex_number(comparison.expected)
      << ", read " << hex_number(comparison.read) << "; " << comparison.differing << " of "
      << comparison.length << " bytes differ";
}
