#include "files/path_syntax.h"

namespace {

bool is_drive(std::string_view path) {
  return path.size() >= 3 && path[1] == ':' && is_separator(path[2]);
}

// The end of the part from start that a separator ends, past the separator.
size_t past_part(std::string_view path, size_t start) {
  while (start < path.size() && !is_separator(path[start])) ++start;
  return start < path.size() ? start + 1 : start;
}

}  // namespace

bool is_separator(char c) { return c == '/' || c == '\\'; }

char native_separator() { return '\\'; }

bool fits_file_name(char c) {
  constexpr std::string_view refused = "\\/:*?\"<>|";
  return static_cast<unsigned char>(c) >= 0x20 && refused.find(c) == std::string_view::npos;
}

bool is_absolute(std::string_view path) {
  return (!path.empty() && is_separator(path[0])) || is_drive(path);
}

size_t root_length(std::string_view path) {
  if (is_drive(path)) return 3;
  if (path.size() < 2 || !is_separator(path[0])) return is_absolute(path) ? 1 : 0;
  if (!is_separator(path[1])) return 1;
  // "\\?\C:\..." and "\\?\UNC\server\share\...", or "\\server\share\...".
  if (path.size() > 3 && path[2] == '?' && is_separator(path[3])) {
    const std::string_view rest = path.substr(4);
    if (is_drive(rest)) return 4 + 3;
    if (rest.starts_with("UNC") && rest.size() > 3 && is_separator(rest[3])) {
      return past_part(path, past_part(path, 8));
    }
    return past_part(path, 4);
  }
  return past_part(path, past_part(path, 2));
}
