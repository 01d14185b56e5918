/*
 * Turns board.txt into board_settings, or into one line that says why not. load_board_settings
 * opens the file, judges its status on the open handle, reads it and hands the text to
 * parse_board_settings. That feeds each line through apply, which writes the value straight into
 * the settings, and it stops at the first line that is bad by itself. part_lines remembers where
 * the EEPROM settings stood, so that part_problems can judge combinations after the last line,
 * whatever order they came in.
 */
#include "board/settings/settings.h"

#include <algorithm>
#include <vector>

#include "board/backend/board_failure.h"
#include "board/settings/board_trust.h"
#include "board/settings/bus_kinds.h"
#include "board/settings/setting_number.h"
#include "files/checked_open.h"
#include "text/byte_order_mark.h"
#include "text/field_syntax.h"
#include "text/quoted.h"

namespace {

// Gives the text without file and line, which located puts in front later. The value goes through
// quoted, so blanks and control characters in it stay visible.
std::string bad_value(std::string_view key, std::string_view value, std::string_view expected) {
  return "bad value " + quoted(value) + " for " + std::string(key) + ": expected " +
         std::string(expected);
}

// The line of each setting of one EEPROM's part (0: not given) and the text
// of its location, for the checks that need the whole file.
struct part_lines {
  // Set together with location_text by each location line, so a problem points at and quotes the
  // value in force, not one that was replaced.
  size_t location = 0;
  std::string location_text;
  size_t size = 0;
  size_t page = 0;
};

struct eeprom_field {
  std::string_view name;  // "cypress_eeprom" or "dut_eeprom"
  // A pointer to member, so that one constant table serves whichever settings object is being
  // filled.
  eeprom_settings board_settings::*eeprom;
};

// An entry's index here is also its index in the part_lines array. Neither name is a prefix of the
// other, so a key can match one entry at most.
constexpr eeprom_field eeprom_fields[] = {
    {"cypress_eeprom", &board_settings::cypress_eeprom},
    {"dut_eeprom", &board_settings::dut_eeprom},
};

std::optional<dut_board_kind> dut_board_named(std::string_view value) {
  if (value == "present") return dut_board_kind::present;
  if (value == "absent") return dut_board_kind::absent;
  if (value == "all-in-one") return dut_board_kind::all_in_one;
  return std::nullopt;
}

std::optional<unsigned> width_value(std::string_view value) {
  const std::optional<int32_t> width = parse_setting_number(value);
  // An empty optional differs from both numbers, so text that is no number is refused here too and
  // the dereference below has a value.
  if (width != 8 && width != 16) {
    return std::nullopt;
  }
  return static_cast<unsigned>(*width);
}

// A power of two from low to high.
std::optional<size_t> power_of_two_value(std::string_view value, size_t low, size_t high) {
  const std::optional<int32_t> number = parse_setting_number(value);
  // The sign is tested before the casts: -1024 as a size_t would be a huge number. Zero fails at
  // the latest against low, which is at least 1 in both uses.
  if (!number || *number < 0 || !is_power_of_two(static_cast<size_t>(*number)) ||
      static_cast<size_t>(*number) < low || static_cast<size_t>(*number) > high) {
    return std::nullopt;
  }
  return static_cast<size_t>(*number);
}

// What may follow "cypress_eeprom" or "dut_eeprom" in a setting's name: ""
// for the location, then the settings of its part.
constexpr std::string_view eeprom_suffixes[] = {"", "_addr_width", "_page", "_size", "_io_limit"};

// Applies one setting of an EEPROM, suffix being one of eeprom_suffixes; the
// problem text when it cannot.
std::optional<std::string> apply_eeprom(eeprom_settings& eeprom, part_lines& lines,
                                        std::string_view key, std::string_view suffix,
                                        std::string_view value, size_t line) {
  if (suffix.empty()) {
    if (value.empty()) {
      return bad_value(key, value, "a path");
    }
    // The prefix alone chooses between bus and file, so a file whose name starts with it has to be
    // written with a path, as in ./i2c:0x50.
    if (value.starts_with(i2c_eeprom_prefix)) {
      const std::optional<int32_t> address =
          parse_setting_number(value.substr(i2c_eeprom_prefix.size()));
      if (!address || *address < i2c_eeprom_lowest_address ||
          *address > i2c_eeprom_highest_address) {
        return bad_value(key, value, "i2c: and a device address from 0x08 to 0x77");
      }
      // Width, page and size stay as they are, so they may be given before or after the location.
      // i2c:80 and i2c:0x50 give the same address.
      eeprom.on_bus = true;
      eeprom.part.address = static_cast<uint8_t>(*address);
    } else {
      // The part is left as it was: with on_bus false, part_problems no longer looks at it.
      eeprom.on_bus = false;
      eeprom.file = value;
    }
    lines.location = line;
    lines.location_text = value;
  } else if (suffix == "_addr_width") {
    const std::optional<unsigned> width = width_value(value);
    if (!width) {
      return bad_value(key, value, "8 or 16");
    }
    // No line is kept for the width, because a part too large for its addressing is reported at
    // its size.
    eeprom.part.index_width = *width;
  } else if (suffix == "_page") {
    const std::optional<size_t> page = power_of_two_value(value, 1, i2c_eeprom_max_page_size);
    if (!page) {
      return bad_value(key, value, "a power of two from 1 to 256");
    }
    eeprom.part.page_size = *page;
    lines.page = line;
  } else if (suffix == "_size") {
    const std::optional<size_t> size =
        power_of_two_value(value, i2c_eeprom_min_size, i2c_eeprom_max_size);
    if (!size) {
      return bad_value(key, value, "a power of two from 16 to 524288");
    }
    eeprom.part.size = *size;
    lines.size = line;
  } else if (suffix == "_io_limit") {
    const std::optional<int32_t> limit = parse_setting_number(value);
    // Zero is what the part holds when no limit was given, and it cannot be written in the file.
    // Testing for less than 1 first keeps a negative number out of the cast.
    if (!limit || *limit < 1 || static_cast<size_t>(*limit) > i2c_eeprom_max_io_limit) {
      return bad_value(key, value, "a number from 1 to 4096");
    }
    eeprom.part.io_limit = static_cast<size_t>(*limit);
  }
  // apply has already checked the suffix against eeprom_suffixes, so there is no branch for an
  // unknown one: a suffix added to that list needs its own branch above, or its setting would be
  // accepted without effect.
  return std::nullopt;
}

// The kind of bus that owns value; the problem text when none does or it
// names none well.
std::optional<std::string> apply_i2c_bus(board_settings& settings, std::string_view value) {
  const bus_kind* kind = bus_kind_owning(value);
  if (kind == nullptr) {
    // Only the i2c-dev bus, which builds on Linux alone, takes every value.
    std::string kinds;
    for (const bus_kind* built : bus_kinds()) {
      kinds += (kinds.empty() ? "" : " or ") + std::string(built->forms);
    }
    return "i2c_bus needs Linux: this build of the library reaches I2C only through " + kinds;
  }
  // Owning a value is not the same as finding it good: "mcp2221:" belongs to the bridge but names
  // no serial number, so it is refused here and not offered to another kind.
  if (!kind->valid(value)) {
    return bad_value("i2c_bus", value, kind->forms);
  }
  // Text and kind are set together, so i2c_bus_kind stays the owner of the i2c_bus in force when a
  // later line replaces an earlier one.
  settings.i2c_bus = value;
  settings.i2c_bus_kind = kind;
  return std::nullopt;
}

// Applies one setting to settings; the problem text when it cannot.
std::optional<std::string> apply(board_settings& settings, part_lines (&lines)[2],
                                 std::string_view key, std::string_view value, size_t line) {
  static constexpr std::string_view number = "a signed 32-bit number";
  static constexpr std::string_view path = "a path";
  for (size_t i = 0; i < std::size(eeprom_fields); ++i) {
    if (!key.starts_with(eeprom_fields[i].name)) {
      continue;
    }
    const std::string_view suffix = key.substr(eeprom_fields[i].name.size());
    // A key that only begins like an EEPROM goes on to the comparisons below: dut_eeprom_type is
    // found there, while dut_eeprom_pages ends as an unknown setting.
    if (std::find(std::begin(eeprom_suffixes), std::end(eeprom_suffixes), suffix) !=
        std::end(eeprom_suffixes)) {
      return apply_eeprom(settings.*eeprom_fields[i].eeprom, lines[i], key, suffix, value, line);
    }
  }
  if (key == "dut_eeprom_type") {
    const std::optional<int32_t> type = parse_setting_number(value);
    if (!type) {
      return bad_value(key, value, number);
    }
    settings.dut_eeprom_type = *type;
  } else if (key == "dut_board") {
    const std::optional<dut_board_kind> kind = dut_board_named(value);
    if (!kind) {
      return bad_value(key, value, "present, absent or all-in-one");
    }
    settings.dut_board = *kind;
  } else if (key == "i2c_bus" || key == "log") {
    // An empty value would mean no bus or no log in board_settings, which is said by leaving the
    // line out.
    if (value.empty()) {
      return bad_value(key, value, path);
    }
    if (key == "i2c_bus") {
      return apply_i2c_bus(settings, value);
    }
    settings.log = value;
  } else if (key == "i2c_speed") {
    const std::optional<int32_t> speed = parse_setting_number(value);
    if (!speed || *speed < i2c_lowest_speed || *speed > i2c_highest_speed) {
      return bad_value(key, value, "a clock in Hz from 50000 to 400000");
    }
    settings.i2c_speed = static_cast<uint32_t>(*speed);
  } else if (key == "i2c_index_width") {
    const std::optional<unsigned> width = width_value(value);
    if (!width) {
      return bad_value(key, value, "8 or 16");
    }
    settings.i2c_index_width = *width;
  } else if (key == "i2c_transfers") {
    const std::optional<i2c_transfer_kind> kind = i2c_transfer_kind_named(value);
    if (!kind) {
      return bad_value(key, value, "auto, i2c, smbus-block or smbus-byte");
    }
    // Reached by names that match nothing above. The part after "result." must be an operation's
    // exact name, so result.KxBoardFoo falls through to the unknown settings.
    settings.i2c_transfers = *kind;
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

// The line is kept as a number so that problems can be compared before one is put into words.
struct line_problem {
  size_t line;
  std::string text;
};

// What is wrong with an EEPROM on the bus whose settings are each fine alone.
std::vector<line_problem> part_problems(const board_settings& settings, std::string_view name,
                                        const eeprom_settings& eeprom, const part_lines& lines) {
  std::vector<line_problem> problems;
  // An EEPROM in a file does not use its part, so a page larger than the size is no problem there.
  if (!eeprom.on_bus) {
    return problems;
  }
  const std::string field(name);
  const i2c_eeprom_part& part = eeprom.part;
  if (settings.i2c_bus.empty()) {
    problems.push_back({lines.location, field + " is on the I2C bus, but i2c_bus is not set"});
  }
  // With 8-bit addressing one device address reaches 256 bytes, so the default 1024 bytes take 4
  // addresses; with 16-bit addressing 131072 bytes take 2.
  const size_t addresses = i2c_eeprom_device_addresses(part);
  if (addresses > i2c_eeprom_max_device_addresses) {
    // Only a size given in the file can be too large: the default fits.
    problems.push_back({lines.size, "a " + std::to_string(part.size) + "-byte " + field +
                                        " needs " + field + "_addr_width=16"});
  } else if (part.address % addresses != 0) {
    // A 1024-byte part at 0x51 fails here: 81 % 4 is 1. It is the address that is reported, even
    // when the size was given later.
    problems.push_back(
        {lines.location, "bad value " + quoted(lines.location_text) + " for " + field + ": a " +
                             std::to_string(part.size) + "-byte part with " +
                             std::to_string(part.index_width) + "-bit addressing answers at " +
                             std::to_string(addresses) + " device addresses from a multiple of " +
                             std::to_string(addresses)});
  }
  if (part.page_size > part.size) {
    // The smallest size is larger than the default page: the page was given.
    problems.push_back({lines.page, field + "_page " + std::to_string(part.page_size) +
                                        " is larger than " + field + "_size " +
                                        std::to_string(part.size)});
  }
  return problems;
}

std::string located(std::string_view file_name, size_t line, std::string_view problem) {
  return std::string(file_name) + ":" + std::to_string(line) + ": " + std::string(problem);
}

}  // namespace

settings_result parse_board_settings(std::string_view text, std::string_view file_name) {
  // As Windows editors save it: a UTF-8 mark passed over, UTF-16 refused.
  if (starts_as_utf16(text)) return {std::nullopt, located(file_name, 1, utf16_refusal)};
  text = without_utf8_mark(text);
  board_settings settings;
  part_lines lines[std::size(eeprom_fields)];
  size_t line_number = 0;
  while (!text.empty()) {
    ++line_number;
    const size_t end = text.find('\n');
    // Without a last line feed end is npos: substr then takes all the rest, and the next statement
    // empties text, which ends the loop.
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Done after the line feed is cut off, so files with either line ending give the same keys and
    // values.
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
    }
    const field_parts parts = split_field_line(line);
    std::optional<std::string> problem;
    switch (parts.shape) {
      case field_shape::skipped:
        // Goes on with the while loop, not just out of the switch. The line has been counted
        // already, so the numbers match what an editor shows.
        continue;
      case field_shape::no_equals:
        problem = "missing \"=\" in " + quoted(line);
        break;
      case field_shape::no_key:
        problem = "missing setting name before \"=\"";
        break;
      case field_shape::field:
        // "echo x=1 > board.txt" at a command prompt ends the value in a blank.
        problem =
            apply(settings, lines, parts.key, without_trailing_blanks(parts.value), line_number);
        break;
    }
    // Returning at once means that a line bad by itself is reported before any bad combination,
    // even one from an earlier line.
    if (problem) {
      return {std::nullopt, located(file_name, line_number, *problem)};
    }
  }
  std::optional<line_problem> first;
  for (size_t i = 0; i < std::size(eeprom_fields); ++i) {
    for (line_problem& problem : part_problems(settings, eeprom_fields[i].name,
                                               settings.*eeprom_fields[i].eeprom, lines[i])) {
      // The comparison is strict, so of two problems at one line the first found stays: i2c:0x51
      // without i2c_bus is reported for the missing bus, not for its address.
      if (!first || problem.line < first->line) {
        first = std::move(problem);
      }
    }
  }
  if (first) {
    return {std::nullopt, located(file_name, first->line, first->text)};
  }
  return {std::move(settings), {}};
}

settings_result load_board_settings(const board_folder& folder) {
  const std::string path = folder.shown(settings_file_name);
  const owned_handle file =
      open_checked(folder.file(settings_file_name), O_RDONLY, accepted_files::regular);
  if (!file.is_open()) {
    // Only a missing file means the defaults. Any other failure to open is reported, so that a
    // board is not run with settings its owner did not choose.
    if (file.failure().missing()) {
      return {board_settings{}, {}};
    }
    return {std::nullopt, problem_line(path, "cannot read", file.failure().reason())};
  }
  // Who may write it is read from the file that is then read.
  file_status status;
  std::string text;
  std::optional<file_failure> failure = status_of(file, status);
  if (!failure) {
    // The refusal comes before the read, so nothing from a refused file gets as far as the parser.
    if (std::optional<std::string> refusal = settings_refusal(path, status)) {
      return {std::nullopt, std::move(*refusal)};
    }
    failure = read_small_file(file, settings_file_max_size, text);
  }
  if (failure) {
    return {std::nullopt, problem_line(path, "cannot read", failure->reason())};
  }
  return parse_board_settings(text, path);
}
