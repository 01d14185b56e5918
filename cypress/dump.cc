#include "cypress/dump.h"

#include <charconv>
#include <ostream>
#include <string>

#include "cypress/image_numbers.h"
#include "cypress/record_keys.h"
#include "records/record_list.h"
#include "text/outside_text.h"

namespace {

namespace layout = cypress_layout;

using image_view = std::span<const uint8_t, layout::image_size>;

// Lower-case hexadecimal with "0x", zero as a bare "0". Formatted here rather
// than by stream flags, so that no setting of the stream can change it.
std::string hex(uint32_t value) {
  if (value == 0) return "0";
  char digits[8];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), value, 16).ptr;
  return "0x" + std::string(digits, end);
}

// A text without its zero byte runs to the image end and is shown cut
// there: the operator sees what the EEPROM holds.
void print_records(std::ostream& out, image_view image) {
  walk_records(image, layout::records, image.size(), layout::tag_end,
               [&](const record_view& record) {
                 const std::string_view key = cypress_key_of(record.tag);
                 if (!key.empty()) out << key << ':' << outside_text{record.text} << std::endl;
                 return true;
               });
}

}  // namespace

void print_cypress_eeprom(std::ostream& out, image_view image) {
  out << std::endl << std::endl << "Cypress EEPROM:" << std::endl;
  out << "Boot mode:" << hex(image[layout::boot_mode]) << std::endl;
  out << "VID:" << hex(little_endian_16(image, layout::vid)) << std::endl;
  out << "PID:" << hex(little_endian_16(image, layout::pid)) << std::endl;
  out << "Version:" << hex(little_endian_16(image, layout::version)) << std::endl;
  out << "Config:" << hex(image[layout::config]) << std::endl;
  out << "Memory size:" << hex(big_endian_32(image, layout::memory_size)) << std::endl;
  out << "Memory speed:" << hex(big_endian_32(image, layout::memory_speed)) << std::endl;
  print_records(out, image);
}
