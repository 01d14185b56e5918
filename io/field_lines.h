// Writing a field file: key=value lines that the reader (io/field_file.h)
// reads back as they were written, and what of the EEPROM they come from
// they cannot hold.
#ifndef CARDSTAMP_IO_FIELD_LINES_H
#define CARDSTAMP_IO_FIELD_LINES_H

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class field_lines {
 public:
  // Adds key=value. A value the reader would not read back unchanged (one
  // with a line feed or a NUL byte, or one that ends in a carriage return,
  // which the reader takes for a line end's) is left out instead, named by
  // what: "WHAT, which holds a line feed".
  void add(std::string_view key, std::string_view value, std::string_view what);
  // Names something the lines do not hold.
  void leave_out(std::string what);

  const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
  const std::vector<std::string>& left_out() const { return left_out_; }
  // The lines, each ended by a line feed.
  std::string text() const;

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
  std::vector<std::string> left_out_;
};

#endif
