// Arbitrary 1024-byte Cypress EEPROM images through the dump's printing:
// no read past the image, whatever its records hold.
#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>

#include "cypress/dump.h"
#include "tests/fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Shorter inputs are erased EEPROMs with their first bytes written.
  std::array<uint8_t, 1024> image;
  image.fill(0xFF);
  std::copy_n(data, std::min(size, image.size()), image.begin());
  std::ostream& out = fuzzing::discarding_stream();
  const std::ios::fmtflags flags = out.flags();
  print_cypress_eeprom(out, image);
  fuzzing::check(out.flags() == flags);
  return 0;
}
