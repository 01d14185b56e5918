// board.txt: the settings of one simulated board, one field=value a line.
//
// The syntax is that of the tool's field files: a line ends at a line feed (a
// carriage return before it is dropped), an empty line or one whose first
// character is "#" is skipped, and the key is everything before the first "=",
// the value everything after it, nothing trimmed. A later line for the same
// field replaces an earlier one.
#ifndef CARDSTAMP_BOARD_SETTINGS_H
#define CARDSTAMP_BOARD_SETTINGS_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/result_override.h"

inline constexpr std::string_view settings_file_name = "board.txt";

struct board_settings {
  int32_t dut_eeprom_type = 0;
  bool dut_board_present = true;
  std::string cypress_eeprom =
      "cypress.eeprom";  // relative paths are taken from the board directory
  std::string dut_eeprom = "dut.eeprom";
  std::string log;  // empty: no call log
  result_overrides results;
};

// Either settings or the one line that says why there are none, in the form
// "FILE:LINE: PROBLEM" (or "FILE: PROBLEM" when the file cannot be read).
struct settings_result {
  std::optional<board_settings> settings;
  std::string problem;
};

// The settings that text gives; file_name only goes into the problem line.
settings_result parse_board_settings(std::string_view text, std::string_view file_name);

// The settings of the board in board_directory: board.txt there, or the
// defaults when it does not exist.
settings_result load_board_settings(const std::string& board_directory);

#endif
