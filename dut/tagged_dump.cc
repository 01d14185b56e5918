#include "dut/tagged_dump.h"

#include <algorithm>
#include <iostream>

#include "app/app.h"
#include "dut/tagged_layout.h"

void dump_tagged_image(std::ostream& out, std::span<const uint8_t> image) {
  out << std::endl << std::endl << "DUT EEPROM:" << std::endl;
  const size_t window = std::min(image.size(), tagged_dump_window);
  size_t position = 0;
  while (position < window && image[position] != tagged_end_tag) {
    const std::span<const uint8_t> rest = image.subspan(position + 1);
    const size_t text_length =
        static_cast<size_t>(std::ranges::find(rest, uint8_t{0}) - rest.begin());
    const std::string_view key = tagged_key_of(image[position]);
    if (!key.empty()) {
      out << key << ':';
      out.write(reinterpret_cast<const char*>(rest.data()), std::streamsize(text_length));
      out << std::endl;
    }
    // Past the 0x00; without one the walk has reached the end of the image.
    position += 1 + text_length + 1;
  }
}

void dump_tagged_dut_eeprom() { dump_tagged_image(std::cout, app.dut_eeprom); }
