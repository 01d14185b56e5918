// Arbitrary DUT EEPROM contents through the tagged dump: no read past the
// image, whatever its entries hold, also for images shorter than 256 bytes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <span>

#include "dut/tagged_dump.h"
#include "tests/fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ostream& out = fuzzing::discarding_stream();
  // As it is, then as the 1024-byte EEPROM that is erased behind it.
  dump_tagged_image(out, std::span<const uint8_t>(data, size));
  std::array<uint8_t, 1024> image;
  image.fill(0xFF);
  std::copy_n(data, std::min(size, image.size()), image.begin());
  dump_tagged_image(out, image);
  return 0;
}
