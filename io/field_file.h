// Field files: plain text, one "field=value" pair a line, "#" comments and
// empty lines skipped. One reader and one reading loop serve every caller.
#ifndef CARDSTAMP_IO_FIELD_FILE_H
#define CARDSTAMP_IO_FIELD_FILE_H

#include <cstddef>
#include <functional>
#include <istream>
#include <string>

#include "io/field_source.h"

// The longest line a field file may hold, line end not counted: far more than
// any record of an EEPROM, and a bound for a file that never ends a line
// (/dev/zero).
inline constexpr size_t max_field_line_length = 64 * 1024;

enum class field_line {
  malformed,
  skip,
  field,
  too_long,     // longer than max_field_line_length: the rest is left unread
  nul_in_value  // an EEPROM stores zero-ended texts: a NUL would end one early
};

// Reads one line (a carriage return before its line feed dropped, nothing
// trimmed) and splits a field line at its first "=". A field line is echoed
// on standard output as key=value.
field_line read_field_line(std::istream& in, std::string& line, std::string& key,
                           std::string& value);

// What a caller did with one field.
enum class field_use {
  applied,
  unknown,  // not one of the caller's keys: the loop reports it
  refused,  // the caller printed its own message: reading stops
};

using field_handler = std::function<field_use(const std::string& key, const std::string& value)>;

// The same, also told the field's line number, for callers whose own
// messages name the line.
using numbered_field_handler =
    std::function<field_use(long line_number, const std::string& key, const std::string& value)>;

// Opens a field file; on failure says why ("PATH: cannot open: REASON", or
// "PATH: a UTF-16 text; save it as UTF-8") and then "Error opening:" and the
// path. A UTF-8 byte-order mark before line 1 is passed over.
bool open_field_file(const std::string& path, field_source& file);

// Hands every field line to use, counting lines from 1, comments and empty
// lines included. Stops at the first bad line, or at a read error, with its
// message on standard error and returns false; the fields before it have been
// applied. A read error is "NAME: cannot read: REASON", after "Line N: " once
// some of the file has been read.
bool read_fields(field_source& in, const field_handler& use);
bool read_fields(field_source& in, const numbered_field_handler& use);

#endif
