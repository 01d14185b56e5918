#include "files/path_syntax.h"

bool is_separator(char c) { return c == '/'; }

bool fits_file_name(char c) { return !is_separator(c); }

bool is_absolute(std::string_view path) { return path.starts_with('/'); }
