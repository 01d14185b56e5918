/*
 * Makes and recognises the temporary names of a file. Both directions build on the same stem, so a
 * name that temporary_name returns is one that is_temporary_of accepts.
 */
#include "files/replacement.h"

#include <algorithm>
#include <string_view>

#include "files/files.h"
#include "files/random_bytes.h"

namespace {

constexpr size_t name_max = 255;  // NAME_MAX: the bytes of one name
constexpr size_t random_bytes = 8;
constexpr std::string_view temporary_suffix = ".tmp";
// "." + NAME + "." + hex digits + ".tmp"
constexpr size_t temporary_overhead = 2 + 2 * random_bytes + temporary_suffix.size();

// The part of path's name that its temporary names start with.
std::string temporary_stem(const std::string& path) {
  // The overhead is 2 + 16 + 4 = 22, so at most 233 bytes of the name stay: 1 + 233 + 1 + 16 + 4 =
  // 255.
  return "." + base_name(path).substr(0, name_max - temporary_overhead) + ".";
}

bool is_hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

}  // namespace

bool is_temporary_of(std::string_view name, const std::string& path) {
  const std::string stem = temporary_stem(path);
  // The exact size comes first, so stem and suffix cannot overlap and the substr below is in
  // range. For "dut.bin" it is 9 + 16 + 4 = 29.
  if (name.size() != stem.size() + 2 * random_bytes + temporary_suffix.size() ||
      !name.starts_with(stem) || !name.ends_with(temporary_suffix)) {
    return false;
  }
  const std::string_view random = name.substr(stem.size(), 2 * random_bytes);
  return std::all_of(random.begin(), random.end(), is_hex_digit);
}

std::string temporary_name(const std::string& path) {
  unsigned char random[random_bytes];
  if (!fill_random(random)) return {};
  static constexpr char digits[] = "0123456789abcdef";
  std::string name = temporary_stem(path);
  for (const unsigned char byte : random) {
    // High half first, always two digits: 0x0A gives "0a".
    name += digits[byte >> 4];
    name += digits[byte & 0xF];
  }
  name += temporary_suffix;
  return join_path(parent_directory(path), name);
}
