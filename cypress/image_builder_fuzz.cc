// Arbitrary bytes as a Cypress field file, through the shared field-file
// reader into the image builder: whatever the file, the image stays within
// its 1024 bytes and a finished image is a well-formed record list.
#include <array>
#include <cstdint>
#include <string>

#include "cypress/dump.h"
#include "cypress/field_reader.h"
#include "cypress/image_builder.h"
#include "io/field_source.h"
#include "tests/fuzzing.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The reader echoes every field and reports every bad line.
  fuzzing::silence_standard_streams();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  field_source in("cy.txt", text);
  std::array<uint8_t, 1024> image;
  image.fill(0xAA);
  cypress_image_builder builder(image);
  if (!read_cypress_fields(in, builder)) return 0;
  const std::optional<size_t> length = builder.finish();
  if (!length) return 0;

  fuzzing::check(*length >= 18 && *length <= image.size());
  fuzzing::check(image[0] == 0xC0 && image[7] == 0 && image[8] == 0);
  fuzzing::check(image[*length - 1] == 0x01);
  for (size_t i = *length; i < image.size(); ++i) fuzzing::check(image[i] == 0);
  // Texts without zero bytes leave records that a reader walks back to the
  // end tag exactly.
  if (text.find('\0') == std::string::npos) {
    size_t offset = 17;
    while (offset != *length - 1) {
      fuzzing::check(offset < *length - 1 && (image[offset] == 0x00 || image[offset] == 0x02));
      do {
        ++offset;
        fuzzing::check(offset < *length - 1);
      } while (image[offset] != 0);
      ++offset;
    }
  }
  print_cypress_eeprom(fuzzing::discarding_stream(), image);
  return 0;
}
