/*
 * Turns the text of board.txt into board_settings. The loader reads the file and hands its text to
 * the parser, which cuts it into lines and passes each key and value to apply; apply writes into
 * the one settings object or returns a problem text. The first problem ends the parse, and the
 * parser puts the file name and line number before it, so a caller gets either whole settings or
 * one report line.
 */
#include "board/settings.h"

#include <cerrno>
#include <cstring>

#include "board/files.h"
#include "board/setting_number.h"

namespace {

// Text quoted for the one-line problem report: control characters, quotes and
// backslashes are escaped so that the report stays one readable line.
std::string quoted(std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : text) {
    // A plain char may be negative, which would count as below 0x20 and give a negative index into
    // hex.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      out += "\\x";
      out += hex[byte >> 4];
      out += hex[byte & 0xF];
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

std::string bad_value(std::string_view key, std::string_view value, std::string_view expected) {
  return "bad value " + quoted(value) + " for " + std::string(key) + ": expected " +
         std::string(expected);
}

// Applies one field to settings; the problem text when it cannot.
std::optional<std::string> apply(board_settings& settings, std::string_view key,
                                 std::string_view value) {
  static constexpr std::string_view number = "a signed 32-bit number";
  static constexpr std::string_view path = "a path";
  if (key == "dut_eeprom_type") {
    const std::optional<int32_t> type = parse_setting_number(value);
    if (!type) {
      return bad_value(key, value, number);
    }
    settings.dut_eeprom_type = *type;
  } else if (key == "dut_board") {
    if (value != "present" && value != "absent") {
      return bad_value(key, value, "present or absent");
    }
    settings.dut_board_present = value == "present";
  } else if (key == "cypress_eeprom" || key == "dut_eeprom" || key == "log") {
    // An empty path is refused even for log, whose default is empty: the call log stays off by
    // leaving the line out.
    if (value.empty()) {
      return bad_value(key, value, path);
    }
    std::string& target = key == "cypress_eeprom" ? settings.cypress_eeprom
                          : key == "dut_eeprom"   ? settings.dut_eeprom
                                                  : settings.log;
    target = value;
  } else if (const std::optional<kx_operation> operation = result_override_operation(key)) {
    const std::optional<int32_t> result = parse_setting_number(value);
    if (!result) {
      return bad_value(key, value, number);
    }
    settings.results.force(*operation, *result);
  } else {
    return "unknown setting " + quoted(key);
  }
  return std::nullopt;
}

}  // namespace

settings_result parse_board_settings(std::string_view text, std::string_view file_name) {
  board_settings settings;
  size_t line_number = 0;
  while (!text.empty()) {
    // Skipped lines count too, so the number in a report matches the file.
    ++line_number;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a line feed has end at npos: substr has taken the whole rest, and all of
    // it is removed, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Dropped before the empty test, so that a blank line ending in CR LF is skipped too.
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
    }
    if (line.empty() || line.front() == '#') {
      continue;
    }
    const size_t equals = line.find('=');
    std::optional<std::string> problem;
    if (equals == std::string_view::npos) {
      problem = "missing \"=\" in " + quoted(line);
    } else if (equals == 0) {
      problem = "missing setting name before \"=\"";
    } else {
      // Only the first "=" splits: "log=a=b" sets log to "a=b", and "log=" passes an empty value.
      problem = apply(settings, line.substr(0, equals), line.substr(equals + 1));
    }
    if (problem) {
      return {std::nullopt,
              std::string(file_name) + ":" + std::to_string(line_number) + ": " + *problem};
    }
  }
  return {std::move(settings), {}};
}

settings_result load_board_settings(const std::string& board_directory) {
  const std::string path = join_path(board_directory, settings_file_name);
  std::string text;
  const int error = read_file(path, text);
  // Only a missing file means defaults; another read error is reported, so an unreadable board.txt
  // does not pass for an absent one.
  if (error == ENOENT) {
    return {board_settings{}, {}};
  }
  if (error != 0) {
    return {std::nullopt, path + ": cannot read: " + std::strerror(error)};
  }
  return parse_board_settings(text, path);
}
