#include "dut/tagged_layout.h"

#include <array>

namespace {

// Indexed by tag; tag 5 is the end tag and has no key.
constexpr std::array<std::string_view, 11> keys = {
    "device",        "revision",        "mfg_date", "good",          "test_date", "",
    "unpacker_name", "unpacker_params", "fpga_bit", "control_panel", "url",
};

}  // namespace

std::optional<uint8_t> tagged_tag_of(std::string_view key) {
  if (key.empty()) return std::nullopt;
  for (size_t tag = 0; tag < keys.size(); ++tag) {
    if (keys[tag] == key) return static_cast<uint8_t>(tag);
  }
  return std::nullopt;
}

std::string_view tagged_key_of(uint8_t tag) { return tag < keys.size() ? keys[tag] : ""; }
