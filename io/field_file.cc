#include "io/field_file.h"

#include <iostream>

#include "files/error_text.h"
#include "text/byte_order_mark.h"
#include "text/field_syntax.h"
#include "text/outside_text.h"

namespace {

// std::getline, but stops after limit bytes. True when the line ended (a line
// feed or the end of the input) within them.
bool get_bounded_line(std::istream& in, std::string& line, size_t limit) {
  line.clear();
  char next = 0;
  while (in.get(next)) {
    if (next == '\n') return true;
    if (line.size() == limit) return false;
    line += next;
  }
  return true;
}

// The line number tells how far a file got that failed after its start; a
// folder, which fails at once, is named alone.
void report_read_failure(const field_source& in, long number, const std::string& line) {
  if (number > 1 || !line.empty()) std::cerr << "Line " << number << ": ";
  std::cerr << outside_text{in.name()} << ": cannot read: " << error_text(in.error()) << std::endl;
}

}  // namespace

field_line read_field_line(std::istream& in, std::string& line, std::string& key,
                           std::string& value) {
  // One byte more for the carriage return of a line that ends in CR LF.
  const bool ended = get_bounded_line(in, line, max_field_line_length + 1);
  const bool ended_by_line_feed = ended && !in.eof();
  if (ended_by_line_feed && !line.empty() && line.back() == '\r') line.pop_back();
  if (!ended || line.size() > max_field_line_length) return field_line::too_long;

  const field_parts parts = split_field_line(line);
  switch (parts.shape) {
    case field_shape::skipped:
      return field_line::skip;
    case field_shape::no_equals:
    case field_shape::no_key:
      return field_line::malformed;
    case field_shape::field:
      break;
  }
  key.assign(parts.key);
  value.assign(parts.value);
  if (value.find('\0') != std::string::npos) return field_line::nul_in_value;
  std::cout << outside_text{key} << '=' << outside_text{value} << std::endl;
  return field_line::field;
}

bool open_field_file(const std::string& path, field_source& file) {
  if (file.open(path) && !file.utf16()) return true;
  if (file.utf16()) {
    std::cerr << outside_text{path} << ": " << utf16_refusal << std::endl;
  } else {
    std::cerr << outside_text{path} << ": cannot open: " << error_text(file.error()) << std::endl;
  }
  std::cerr << "Error opening:" << outside_text{path} << std::endl;
  return false;
}

bool read_fields(field_source& in, const field_handler& use) {
  return read_fields(in, [&use](long, const std::string& key, const std::string& value) {
    return use(key, value);
  });
}

bool read_fields(field_source& in, const numbered_field_handler& use) {
  std::string line;
  std::string key;
  std::string value;
  for (long number = 1; in.good(); ++number) {
    const field_line kind = read_field_line(in, line, key, value);
    // A file that fails before its end (a directory, an I/O error) must not
    // pass for a complete one: what was read of it may be cut anywhere.
    if (in.error() != 0) {
      report_read_failure(in, number, line);
      return false;
    }
    switch (kind) {
      case field_line::skip:
        break;
      case field_line::malformed:
        std::cerr << "Line " << number << ": Malformed line:" << outside_text{line} << std::endl;
        return false;
      case field_line::too_long:
        std::cerr << "Line " << number << ": line too long" << std::endl;
        return false;
      case field_line::nul_in_value:
        std::cerr << "Line " << number << ": NUL byte in the value of " << outside_text{key}
                  << std::endl;
        return false;
      case field_line::field:
        switch (use(number, key, value)) {
          case field_use::applied:
            break;
          case field_use::unknown:
            std::cerr << "Line " << number << ": Unknown field:" << outside_text{key} << std::endl;
            return false;
          case field_use::refused:
            return false;
        }
        break;
    }
  }
  return true;
}
