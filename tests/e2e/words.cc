/*
 * Splits and checks the text of a line, with blanks and tabs as the only separators and ASCII
 * letters and digits as the only ones known, whatever the locale.
 */
#include "tests/e2e/words.h"

#include <algorithm>

bool is_blank(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

std::string_view trim(std::string_view text) {
  const size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  // A character other than a blank exists here, so the second search cannot fail.
  return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

std::vector<std::string> split_words(std::string_view text) {
  std::vector<std::string> words;
  size_t position = 0;
  while (true) {
    const size_t start = text.find_first_not_of(" \t", position);
    if (start == std::string_view::npos) break;
    const size_t end = text.find_first_of(" \t", start);
    // For the last word end is npos, and substr cuts the huge length down to what is left.
    words.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) break;
    position = end;
  }
  return words;
}

bool is_identifier(std::string_view name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}
