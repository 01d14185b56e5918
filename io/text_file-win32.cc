/*
 * Inserts a CR before each LF, so "a\nb" becomes four bytes.
 */
#include "io/text_file.h"

std::string text_file_bytes(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  return bytes;
}
