/*
 * Accepts both slashes; "C:x", with no separator after the colon, stays relative.
 */
#include "files/path_syntax.h"

bool is_separator(char c) { return c == '/' || c == '\\'; }

bool is_absolute(std::string_view path) {
  if (!path.empty() && is_separator(path[0])) return true;
  return path.size() >= 3 && path[1] == ':' && is_separator(path[2]);
}
