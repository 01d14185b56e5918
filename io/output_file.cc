#include "io/output_file.h"

#include <iostream>
#include <optional>

#include "files/destination.h"
#include "io/text_file.h"
#include "text/outside_text.h"

output_result write_output_file(const std::string& path, std::span<const uint8_t> bytes) {
  destination where;
  std::optional<file_failure> failure = find_destination(path, where);
  if (!failure) failure = write_destination(where, bytes);
  if (!failure) return {output_status::written, {}};
  // The status follows the step recorded in the failure, not which of the two calls reported it.
  return {
      failure->step == file_step::open ? output_status::cannot_open : output_status::cannot_write,
      failure->reason()};
}

output_result write_output_file(const std::string& path, std::string_view text) {
  return write_output_file(path,
                           std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

output_result write_output_text_file(const std::string& path, std::string_view text) {
  // The result of text_file_bytes() lives until the full expression ends, so the view stays valid
  // throughout the call.
  return write_output_file(path, std::string_view(text_file_bytes(text)));
}

bool write_told(const std::string& path, const output_result& result) {
  if (result.status == output_status::written) return true;
  std::cerr << outside_text{path} << ": "
            << (result.status == output_status::cannot_open ? "cannot open: " : "cannot write: ")
            << result.reason << std::endl;
  return false;
}

void write_copy(const std::string& path, std::span<const uint8_t> bytes) {
  write_told(path, write_output_file(path, bytes));
}
