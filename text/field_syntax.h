// The syntax of one line of a field file or of board.txt, its line end
// already taken off: an empty line or one whose first character is "#" is
// skipped; any other is a field, its key everything before the first "=",
// its value everything after it, nothing trimmed.
#ifndef CARDSTAMP_TEXT_FIELD_SYNTAX_H
#define CARDSTAMP_TEXT_FIELD_SYNTAX_H

#include <string_view>

enum class field_shape {
  skipped,    // empty, or a comment
  field,      // key=value
  no_equals,  // malformed: no "=" at all
  no_key,     // malformed: the "=" comes first
};

struct field_parts {
  field_shape shape = field_shape::skipped;
  std::string_view key{};  // of a field, parts of the line
  std::string_view value{};
};

field_parts split_field_line(std::string_view line);

// value without the blanks and tabs it ends with.
std::string_view without_trailing_blanks(std::string_view value);

#endif
