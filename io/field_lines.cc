#include "io/field_lines.h"

#include <optional>

namespace {

// Why the reader would not read value back as written, or nothing.
std::optional<std::string_view> value_problem(std::string_view value) {
  if (value.find('\n') != std::string_view::npos) return "holds a line feed";
  if (value.find('\0') != std::string_view::npos) return "holds a NUL byte";
  if (value.ends_with('\r')) return "ends in a carriage return";
  return std::nullopt;
}

}  // namespace

void field_lines::add(std::string_view key, std::string_view value, std::string_view what) {
  if (const std::optional<std::string_view> problem = value_problem(value)) {
    leave_out(std::string(what) + ", which " + std::string(*problem));
    return;
  }
  fields_.emplace_back(key, value);
}

void field_lines::leave_out(std::string what) { left_out_.push_back(std::move(what)); }

std::string field_lines::text() const {
  std::string text;
  for (const auto& [key, value] : fields_) {
    text += key;
    text += '=';
    text += value;
    text += '\n';
  }
  return text;
}
