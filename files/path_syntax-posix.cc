#include "files/path_syntax.h"

bool is_separator(char c) { return c == '/'; }

char native_separator() { return '/'; }

bool fits_file_name(char c) { return !is_separator(c); }

bool is_absolute(std::string_view path) { return path.starts_with('/'); }

size_t root_length(std::string_view path) { return is_absolute(path) ? 1 : 0; }
