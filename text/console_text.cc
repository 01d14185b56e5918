#include "text/console_text.h"

#include "text/control_bytes.h"

namespace {

// The length of the UTF-8 character that lead starts and the smallest code
// point it may hold (so that an overlong form is refused), or 0 for a byte
// that starts none.
struct utf8_lead {
  size_t length;
  char32_t least;
};

utf8_lead lead_of(unsigned char byte) {
  if (byte < 0x80) return {1, 0};
  if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80};
  if (byte >= 0xE0 && byte <= 0xEF) return {3, 0x800};
  if (byte >= 0xF0 && byte <= 0xF4) return {4, 0x10000};
  return {0, 0};
}

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

void append_code_point(char32_t point, std::u16string& out) {
  if (point < 0x10000) {
    out += static_cast<char16_t>(point);
    return;
  }
  point -= 0x10000;
  out += static_cast<char16_t>(0xD800 + (point >> 10));
  out += static_cast<char16_t>(0xDC00 + (point & 0x3FF));
}

void append_escape(unsigned char byte, std::u16string& out) {
  std::string escape;
  append_hex_escape(escape, byte);
  out.append(escape.begin(), escape.end());
}

}  // namespace

size_t append_console_text(std::string_view bytes, std::u16string& out, bool at_end) {
  size_t at = 0;
  while (at < bytes.size()) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    const utf8_lead lead = lead_of(byte);
    size_t whole = 1;  // the bytes of a character that are there
    while (lead.length > 1 && whole < lead.length && at + whole < bytes.size() &&
           is_continuation(static_cast<unsigned char>(bytes[at + whole]))) {
      ++whole;
    }
    if (lead.length > 1 && whole < lead.length && at + whole == bytes.size() && !at_end) {
      break;  // the rest may come with the next piece
    }
    if (lead.length == 0 || whole < lead.length) {
      append_escape(byte, out);
      ++at;
      continue;
    }
    char32_t point = lead.length == 1 ? byte : byte & (0x7F >> lead.length);
    for (size_t i = 1; i < lead.length; ++i) {
      point = (point << 6) | (static_cast<unsigned char>(bytes[at + i]) & 0x3F);
    }
    if (point < lead.least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
      append_escape(byte, out);  // an overlong form, a surrogate, beyond Unicode
      ++at;
      continue;
    }
    append_code_point(point, out);
    at += lead.length;
  }
  return at;
}
