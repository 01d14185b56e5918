#include "files/fitted_name.h"

#include <cstdint>

namespace {

constexpr size_t digest_digits = 16;

// FNV-1a: the same for every writer of the name, on every system.
uint64_t digest(std::string_view name) {
  uint64_t hash = 0xcbf29ce484222325u;
  for (const char c : name) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
  }
  return hash;
}

}  // namespace

std::string fitted_name(std::string_view name, size_t room) {
  if (name.size() <= room) return std::string(name);
  static constexpr char digits[] = "0123456789abcdef";
  std::string fitted(name.substr(0, room - digest_digits - 1));
  fitted += '.';
  const uint64_t hash = digest(name);
  for (int shift = 60; shift >= 0; shift -= 4) fitted += digits[(hash >> shift) & 0xF];
  return fitted;
}
