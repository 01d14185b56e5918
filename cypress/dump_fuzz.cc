// Arbitrary 1024-byte Cypress EEPROM images through the dump's printing:
// no read past the image, whatever its records hold.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <ostream>

#include "cypress/dump.h"

namespace {

class NullBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Shorter inputs are erased EEPROMs with their first bytes written.
  std::array<uint8_t, 1024> image;
  image.fill(0xFF);
  std::copy_n(data, std::min(size, image.size()), image.begin());
  NullBuffer buffer;
  std::ostream out(&buffer);
  const std::ios::fmtflags flags = out.flags();
  print_cypress_eeprom(out, image);
  if (out.flags() != flags) std::abort();
  return 0;
}
