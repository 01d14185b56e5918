/*
 * Converts between raw bytes and the backslash notation in both directions, and quotes arguments
 * for display on top of the same notation. Decoding is strict and throws at the first malformed
 * escape, while encoding accepts any byte. What visible() writes must stay readable by
 * decode_escapes(), so a new escape has to be added to decoding no later than to encoding.
 */
#include "tests/e2e/escapes.h"

#include <stdexcept>

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr char kHexDigits[] = "0123456789abcdef";

}  // namespace

std::string decode_escapes(std::string_view text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      bytes += text[i];
      continue;
    }
    if (i + 1 == text.size()) throw std::invalid_argument("a backslash ends the line (write \\\\)");
    const char kind = text[++i];
    switch (kind) {
      case 't':
        bytes += '\t';
        break;
      case 'r':
        bytes += '\r';
        break;
      case 'n':
        bytes += '\n';
        break;
      case '\\':
        bytes += '\\';
        break;
      case 'x': {
        // Each digit is looked up only if it lies inside the text; a missing one becomes -1 and is
        // refused like a wrong one.
        const int high = i + 1 < text.size() ? hex_digit(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? hex_digit(text[i + 2]) : -1;
        if (high < 0 || low < 0) {
          throw std::invalid_argument("\\x needs two hex digits: \\" +
                                      std::string(text.substr(i, 3)));
        }
        bytes += static_cast<char>(high * 16 + low);
        // Skips the two digits; the loop's own increment then moves past the last of them.
        i += 2;
        break;
      }
      default:
        throw std::invalid_argument("unknown escape \\" + std::string(1, kind) +
                                    " (known: \\t \\r \\n \\\\ \\xHH)");
    }
  }
  return bytes;
}

std::string visible(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    // Plain char may be signed, which would make 0xc3 negative and spoil both the range test and
    // the shifts. As unsigned it splits into 12 and 3 and prints as \xc3.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\t':
        text += "\\t";
        break;
      case '\r':
        text += "\\r";
        break;
      case '\n':
        text += "\\n";
        break;
      case '\\':
        text += "\\\\";
        break;
      default:
        if (byte < 0x20 || byte >= 0x7f) {
          text += "\\x";
          text += kHexDigits[byte >> 4];
          text += kHexDigits[byte & 0xf];
        } else {
          text += c;
        }
    }
  }
  return text;
}

std::string quote_argument(std::string_view argument) {
  // An empty argument has to be quoted, or it would disappear from the command line.
  const bool plain = !argument.empty() && argument.find_first_not_of(
                                              "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                              "0123456789_-+=/.,:@%") == std::string_view::npos;
  if (plain) return std::string(argument);
  std::string quoted = "'";
  for (const char c : visible(argument)) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one added
      // and a new one opened: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}
