#include "files/path_syntax.h"

bool is_separator(char c) { return c == '/' || c == '\\'; }

bool fits_file_name(char c) {
  constexpr std::string_view refused = "\\/:*?\"<>|";
  return static_cast<unsigned char>(c) >= 0x20 && refused.find(c) == std::string_view::npos;
}

bool is_absolute(std::string_view path) {
  if (!path.empty() && is_separator(path[0])) return true;
  return path.size() >= 3 && path[1] == ':' && is_separator(path[2]);
}
