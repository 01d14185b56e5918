/*
 * Strips the sign and then the base prefix, reads the rest as an unsigned magnitude, and applies
 * the sign last.
 */
#include "board/settings/setting_number.h"

#include <charconv>
#include <limits>

std::optional<int32_t> parse_setting_number(std::string_view text) {
  bool negative = false;
  if (text.starts_with('+') || text.starts_with('-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  } else if (text.size() > 1 && text.front() == '0') {
    // A lone "0" stays decimal; "010" becomes "10" in base 8, which is 8.
    base = 8;
    text.remove_prefix(1);
  }
  // from_chars would take a second sign; only digits may follow the prefix.
  if (text.empty() || text.front() == '-' || text.front() == '+') {
    return std::nullopt;
  }
  uint64_t magnitude = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  // Parsing stops at the first character that is no digit of the base: "08" leaves end at the 8.
  if (error != std::errc{} || end != text.data() + text.size()) {
    return std::nullopt;
  }
  // The magnitude is bounded first so that negating it cannot overflow.
  if (magnitude > uint64_t{1} << 31) {
    return std::nullopt;
  }
  const int64_t value =
      negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
  // A magnitude of 2147483648 gets this far but fits only with a minus.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(value);
}
