/*
 * Wraps text in double quotes, escaping it so that the result stays on one line.
 */
#include "text/quoted.h"

#include "text/control_bytes.h"

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Doubling the backslash keeps a literal \x07 in the text distinct from an escaped control
    // byte.
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (is_control_byte(byte)) {  // tab too: the report is one line
      append_hex_escape(out, byte);
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}
