/*
 * Turns hex text into bytes and bytes into hex dump rows. parse_hex_line cuts the comment off a
 * line, splits the rest at blanks and tabs and joins what token_bytes returns for each token,
 * which in turn reads its digits through hex_digit. A malformed token throws, so a caller gets the
 * whole line or nothing. hex_row goes the other way and does not check the length it is given:
 * bytes past the sixteenth are left out.
 */
#include "tests/e2e/hex_text.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string token_bytes(std::string_view token) {
  const size_t star = token.find('*');
  const std::string_view digits = token.substr(0, star);
  if (digits.empty() || digits.size() % 2 != 0) {
    throw std::invalid_argument("'" + std::string(token) +
                                "': hex bytes are written as pairs of hex digits");
  }
  std::string bytes;
  for (size_t i = 0; i < digits.size(); i += 2) {
    const int high = hex_digit(digits[i]);
    const int low = hex_digit(digits[i + 1]);
    if (high < 0 || low < 0) {
      throw std::invalid_argument("'" + std::string(token) + "': not a hex digit in '" +
                                  std::string(digits.substr(i, 2)) + "'");
    }
    bytes += static_cast<char>(high * 16 + low);
  }
  if (star == std::string_view::npos) return bytes;

  const std::string_view count_text = token.substr(star + 1);
  size_t count = 0;
  const auto [end, error] =
      std::from_chars(count_text.data(), count_text.data() + count_text.size(), count);
  if (count_text.empty() || error != std::errc{} || end != count_text.data() + count_text.size() ||
      count == 0) {
    throw std::invalid_argument("'" + std::string(token) +
                                "': the count after * must be a positive decimal number");
  }
  // Dividing the limit avoids the overflow that count * bytes.size() could have, and bytes is not
  // empty here since empty digits were refused above. A token of 2 bytes may be repeated up to
  // 16777216 / 2 = 8388608 times.
  if (count > kMaxHexRepeatBytes / bytes.size()) {
    throw std::invalid_argument("'" + std::string(token) + "': more than " +
                                std::to_string(kMaxHexRepeatBytes) + " bytes");
  }
  if (bytes.size() == 1) return std::string(count, bytes[0]);
  std::string repeated;
  repeated.reserve(bytes.size() * count);
  for (size_t i = 0; i < count; ++i) repeated += bytes;
  return repeated;
}

}  // namespace

std::string parse_hex_line(std::string_view line) {
  line = line.substr(0, line.find('#'));
  std::string bytes;
  size_t position = 0;
  while (true) {
    const size_t start = line.find_first_not_of(" \t", position);
    if (start == std::string_view::npos) break;
    const size_t end = line.find_first_of(" \t", start);
    bytes += token_bytes(line.substr(start, end - start));
    if (end == std::string_view::npos) break;
    position = end;
  }
  return bytes;
}

std::string hex_row(size_t offset, std::string_view bytes) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%06zx ", offset);
  std::string row = buffer;
  std::string ascii;
  for (size_t i = 0; i < 16; ++i) {
    if (i < bytes.size()) {
      // Without the unsigned type a negative char such as 0xff would be widened to ffffffff in the
      // row.
      const auto byte = static_cast<unsigned char>(bytes[i]);
      std::snprintf(buffer, sizeof buffer, " %02x", byte);
      row += buffer;
      ascii += byte >= 0x20 && byte < 0x7f ? static_cast<char>(byte) : '.';
    } else {
      // As wide as one " %02x", so that the text column starts at the same place in a short row.
      row += "   ";
    }
  }
  return row + "  |" + ascii + "|";
}
