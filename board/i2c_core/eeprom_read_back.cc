#include "board/i2c_core/eeprom_read_back.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>

#include "board/i2c_core/i2c_message.h"
#include "text/hex_number.h"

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
                             hex_number(static_cast<size_t>(first.first - wrote.begin())) +
                             ": wrote " + hex_number(*first.first) + ", read " +
                             hex_number(*first.second) + "; " + std::to_string(differ) + " of " +
                             std::to_string(wrote.size()) + " bytes differ");
}
