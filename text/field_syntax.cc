#include "text/field_syntax.h"

field_parts split_field_line(std::string_view line) {
  if (line.empty() || line.front() == '#') return {field_shape::skipped};
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return {field_shape::no_equals};
  if (equals == 0) return {field_shape::no_key};
  return {field_shape::field, line.substr(0, equals), line.substr(equals + 1)};
}

std::string_view without_trailing_blanks(std::string_view value) {
  return value.substr(0, value.find_last_not_of(" \t") + 1);
}
