/*
 * Builds the dump as one string, a row at a time: the offset, the hex column, then the character
 * column. Each piece is formatted in a small fixed buffer and appended.
 */
#include "i2c/hex_dump.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::size_t row_length = 8;

template <typename... Values>
void append(std::string& text, const char* format, Values... values) {
  // The longest piece is a row start: a line end, at most 8 hex digits, a colon and a blank, which
  // fits with its terminator.
  char piece[16];
  const int length = std::snprintf(piece, sizeof piece, format, values...);
  text.append(piece, static_cast<std::size_t>(length));
}

bool shown_as_itself(uint8_t byte) {
  // Taken as a signed character, so every byte from 0x80 on is below the range.
  const auto character = static_cast<signed char>(byte);
  return character >= 0x20 && character <= 0x7A;
}

}  // namespace

std::string hex_dump(std::span<const uint8_t> buffer, std::size_t count, hex_dump_form form) {
  // Rounds the buffer down to whole rows, so 12 bytes allow only 8.
  const std::size_t shown = std::min(count, buffer.size() / row_length * row_length);
  const char* row_start = form == hex_dump_form::screen ? "\n%03X: " : "\n%03X ";
  std::string text;
  for (std::size_t offset = 0; offset < shown; offset += row_length) {
    const std::span<const uint8_t> row = buffer.subspan(offset, row_length);
    append(text, row_start, static_cast<unsigned>(offset));
    for (uint8_t byte : row) append(text, "%02X ", static_cast<unsigned>(byte));
    for (uint8_t byte : row) {
      if (shown_as_itself(byte)) {
        append(text, "%c ", static_cast<int>(byte));
      } else {
        text += ". ";
      }
    }
  }
  return text;
}
