/*
 * Translates between record keys and tags by scanning one table in both directions, so a pair
 * added there serves both lookups.
 */
#include "cypress/record_keys.h"

#include <array>

#include "records/cypress_records.h"

namespace {

struct keyed_tag {
  uint8_t tag;
  // Views a string literal, so a returned key stays valid.
  std::string_view key;
};

constexpr std::array<keyed_tag, 2> keyed_tags = {{
    {cypress_layout::tag_desc, "desc"},
    {cypress_layout::tag_dut_image, "dut_image"},
}};

}  // namespace

std::optional<uint8_t> cypress_tag_of(std::string_view key) {
  for (const keyed_tag& keyed : keyed_tags) {
    if (keyed.key == key) return keyed.tag;
  }
  return std::nullopt;
}

std::string_view cypress_key_of(uint8_t tag) {
  for (const keyed_tag& keyed : keyed_tags) {
    if (keyed.tag == tag) return keyed.key;
  }
  return "";
}
