#include "files/replacement.h"

#include <algorithm>
#include <string_view>

#include "files/fitted_name.h"
#include "files/random_bytes.h"

namespace {

constexpr size_t random_bytes = 8;
constexpr std::string_view temporary_suffix = ".tmp";
// "." + NAME + "." + hex digits + ".tmp"
constexpr size_t temporary_overhead = 2 + 2 * random_bytes + temporary_suffix.size();

// The part of name that its temporary names start with.
std::string temporary_stem(std::string_view name) {
  return "." + fitted_name(name, name_max - temporary_overhead) + ".";
}

bool is_hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

}  // namespace

bool is_temporary_of(std::string_view entry, std::string_view name) {
  const std::string stem = temporary_stem(name);
  if (entry.size() != stem.size() + 2 * random_bytes + temporary_suffix.size() ||
      !entry.starts_with(stem) || !entry.ends_with(temporary_suffix)) {
    return false;
  }
  const std::string_view random = entry.substr(stem.size(), 2 * random_bytes);
  return std::all_of(random.begin(), random.end(), is_hex_digit);
}

std::string temporary_name(std::string_view name) {
  unsigned char random[random_bytes];
  if (!fill_random(random)) return {};
  static constexpr char digits[] = "0123456789abcdef";
  std::string temporary = temporary_stem(name);
  for (const unsigned char byte : random) {
    temporary += digits[byte >> 4];
    temporary += digits[byte & 0xF];
  }
  temporary += temporary_suffix;
  return temporary;
}
