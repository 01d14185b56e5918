// Arbitrary tagged DUT EEPROM contents through the save: no read past the
// image, and lines that, whenever nothing was left out, build the same image
// again through the field-file reader and leave nothing past it.
#include <algorithm>
#include <array>
#include <cstdint>

#include "dut/tagged_fields.h"
#include "dut/tagged_image.h"
#include "eeprom/comparison.h"
#include "tests/fuzzing.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::silence_standard_streams();  // the reader echoes every field
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::array<uint8_t, KX_EEPROM_SIZE> eeprom;
  eeprom.fill(0xFF);
  std::copy_n(data, std::min(size, eeprom.size()), eeprom.begin());
  const field_lines lines = tagged_fields_of(eeprom);
  if (!lines.left_out().empty()) return 0;

  std::array<uint8_t, KX_EEPROM_SIZE> image;
  field_source in("dut.txt", lines.text());
  const size_t length = build_tagged_image(in, image);
  fuzzing::check(length != 0);
  fuzzing::check(std::equal(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(length),
                            eeprom.begin()));
  fuzzing::check(bytes_holding_data(std::span(eeprom).subspan(length)) == 0);
  return 0;
}
