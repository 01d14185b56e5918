/*
 * Builds a tagged image from key=value lines, appending one entry per line in file order and
 * closing with the end tag. The device field is checked after reading, so it may stand on any
 * line.
 */
#include "dut/tagged_image.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "dut/tagged_layout.h"
#include "io/field_file.h"
#include "records/record_list.h"

size_t build_tagged_image(field_source& in, std::span<uint8_t, KX_EEPROM_SIZE> image) {
  std::ranges::fill(image, uint8_t{0});
  // Writes straight into image, so the clearing has to come first.
  record_writer entries(image, tagged_first_entry);
  bool device_seen = false;

  const bool read =
      read_fields(in, [&](long line_number, const std::string& key, const std::string& value) {
        const std::optional<uint8_t> tag = tagged_tag_of(key);
        if (!tag) return field_use::unknown;
        if (!entries.add(*tag, value)) {
          std::cerr << "Line " << line_number << ": Field does not fit in the " << image.size()
                    << "-byte DUT EEPROM:" << key << std::endl;
          return field_use::refused;
        }
        // Set once the entry is in the image, so a refused device line doesn't count.
        if (key == "device") device_seen = true;
        return field_use::applied;
      });
  if (!read) return 0;

  // For device=ADC1 this is 1 + 4 + 1 bytes of entry and 1 of end tag, 7 in all.
  const size_t length = entries.finish(tagged_end_tag);
  if (!device_seen) {
    std::cerr << "device field must be specified." << std::endl;
    // The image already holds the entries, but 0 tells the caller not to use it.
    return 0;
  }
  return length;
}

size_t build_tagged_image_from(const std::string& field_file,
                               std::span<uint8_t, KX_EEPROM_SIZE> image) {
  field_source file;
  if (!open_field_file(field_file, file)) return 0;
  std::cout << std::endl << std::endl;
  return build_tagged_image(file, image);
}
