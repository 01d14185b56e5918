#include "board/i2c_core/eeprom_read_back.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <string>

#include "board/i2c_core/i2c_adapter.h"

namespace {

std::string hex(size_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%02zX", value);
  return text;
}

}  // namespace

board_outcome eeprom_read_back_difference(std::string_view path, uint8_t address,
                                          std::span<const uint8_t> wrote,
                                          std::span<const uint8_t> read) {
  const auto first = std::mismatch(wrote.begin(), wrote.end(), read.begin());
  if (first.first == wrote.end()) {
    return std::nullopt;
  }
  const size_t differ = std::transform_reduce(wrote.begin(), wrote.end(), read.begin(), size_t{0},
                                              std::plus<>(), std::not_equal_to<>());
  return board_failure::told(std::string(path) + ": " + i2c_address_text(address) +
                             " reads back other bytes than were written from offset " +
                             hex(static_cast<size_t>(first.first - wrote.begin())) + ": wrote " +
                             hex(*first.first) + ", read " + hex(*first.second) + "; " +
                             std::to_string(differ) + " of " + std::to_string(wrote.size()) +
                             " bytes differ");
}
