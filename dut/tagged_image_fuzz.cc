// Arbitrary bytes as a tagged dut.txt: whatever the file, the image stays
// within its 1024 bytes, and a finished image ends with its end tag, holds
// only zeros behind it and walks back entry by entry to that end tag.
#include <array>
#include <cstdint>
#include <string>

#include "dut/tagged_dump.h"
#include "dut/tagged_image.h"
#include "dut/tagged_layout.h"
#include "tests/fuzzing.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The reader echoes every field and reports every bad line.
  fuzzing::silence_standard_streams();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  field_source in("dut.txt", text);
  std::array<uint8_t, KX_EEPROM_SIZE> image;
  image.fill(0xAA);
  const size_t length = build_tagged_image(in, image);
  if (length == 0) return 0;

  fuzzing::check(length >= 3 && length <= image.size());
  fuzzing::check(image[length - 1] == tagged_end_tag);
  for (size_t i = length; i < image.size(); ++i) fuzzing::check(image[i] == 0);
  // Values without zero bytes leave entries that a reader walks exactly.
  if (text.find('\0') == std::string::npos) {
    size_t position = 0;
    while (position != length - 1) {
      fuzzing::check(position < length - 1 && !tagged_key_of(image[position]).empty());
      do {
        ++position;
        fuzzing::check(position < length - 1);
      } while (image[position] != 0);
      ++position;
    }
  }
  dump_tagged_image(fuzzing::discarding_stream(), image);
  return 0;
}
