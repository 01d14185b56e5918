/*
 * Builds printable text byte by byte, replacing control bytes other than tab with hex escapes.
 */
#include "text/control_bytes.h"

void append_hex_escape(std::string& out, unsigned char byte) {
  static constexpr char hex[] = "0123456789abcdef";
  out += "\\x";
  // High digit first: 0x1B gives 1, then b.
  out += hex[byte >> 4];
  out += hex[byte & 0xF];
}

std::string terminal_safe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (is_control_byte(byte) && c != '\t') {
      append_hex_escape(out, byte);
    } else {
      out += c;
    }
  }
  return out;
}
