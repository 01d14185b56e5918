// Arbitrary Cypress EEPROM contents through the save: no read past the
// image, and lines that, whenever nothing was left out, build the same image
// again through the field-file reader and leave nothing past it.
#include <algorithm>
#include <array>
#include <cstdint>

#include "cypress/cypress_fields.h"
#include "cypress/field_reader.h"
#include "cypress/image_builder.h"
#include "eeprom/comparison.h"
#include "tests/fuzzing.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::silence_standard_streams();  // the reader echoes every field
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Shorter inputs are erased EEPROMs with their first bytes written.
  std::array<uint8_t, 1024> eeprom;
  eeprom.fill(0xFF);
  std::copy_n(data, std::min(size, eeprom.size()), eeprom.begin());
  const field_lines lines = cypress_fields_of(eeprom);
  if (!lines.left_out().empty()) return 0;

  std::array<uint8_t, 1024> image;
  cypress_image_builder builder(image);
  field_source in("cy.txt", lines.text());
  fuzzing::check(read_cypress_fields(in, builder));
  const std::optional<size_t> length = builder.finish();
  fuzzing::check(length.has_value());
  fuzzing::check(std::equal(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(*length),
                            eeprom.begin()));
  fuzzing::check(bytes_holding_data(std::span(eeprom).subspan(*length)) == 0);
  return 0;
}
