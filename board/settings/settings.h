// board.txt: the settings of one simulated board, one field=value a line.
//
// The syntax is that of the tool's field files (text/field_syntax.h): a line
// ends at a line feed (a carriage return before it is dropped), an empty line
// or one whose first character is "#" is skipped, and the key is everything
// before the first "=", the value everything after it, nothing trimmed. A
// later line for the same field replaces an earlier one.
#ifndef CARDSTAMP_BOARD_SETTINGS_SETTINGS_H
#define CARDSTAMP_BOARD_SETTINGS_SETTINGS_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/backend/board_folder.h"
#include "board/i2c_core/bus_kind.h"
#include "board/i2c_core/i2c_eeprom_part.h"
#include "board/i2c_core/i2c_transfer_kind.h"
#include "board/settings/result_override.h"

inline constexpr std::string_view settings_file_name = "board.txt";

// A larger board.txt is refused: no settings file needs more, and a device
// such as /dev/zero in its place must not be read without end.
inline constexpr size_t settings_file_max_size = 65536;

// What "cypress_eeprom=i2c:ADDR" starts with: a serial EEPROM on i2c_bus.
inline constexpr std::string_view i2c_eeprom_prefix = "i2c:";

// The clocks i2c_speed may set, in Hz: those of an MCP2221A.
inline constexpr int32_t i2c_lowest_speed = 50000;
inline constexpr int32_t i2c_highest_speed = 400000;

// Where one EEPROM's bytes live: a file, or a serial EEPROM on the I2C bus.
struct eeprom_settings {
  std::string file;  // relative paths are taken from the board directory
  bool on_bus = false;
  // Its address comes from i2c:ADDR, the rest from the _addr_width, _page,
  // _size and _io_limit settings, which only an EEPROM on the bus uses.
  i2c_eeprom_part part{};
};

// What the DUT slot holds: a DUT board with its EEPROM, nothing, or an
// all-in-one board, whose DUT image is a file named by the Cypress EEPROM.
enum class dut_board_kind { present, absent, all_in_one };

struct board_settings {
  int32_t dut_eeprom_type = 0;
  dut_board_kind dut_board = dut_board_kind::present;
  eeprom_settings cypress_eeprom{.file = "cypress.eeprom"};
  eeprom_settings dut_eeprom{.file = "dut.eeprom"};
  std::string i2c_bus;                     // empty: the I2C devices are files
  const bus_kind* i2c_bus_kind = nullptr;  // the kind that owns i2c_bus
  uint32_t i2c_speed = 100000;             // Hz, the clock a bridge sets (on Windows)
  unsigned i2c_index_width = 8;            // register index bits that a read sends
  i2c_transfer_kind i2c_transfers = i2c_transfer_kind::automatic;
  std::string log;  // empty: no call log
  result_overrides results;
};

// Either settings or the one line that says why there are none, in the form
// "FILE:LINE: PROBLEM" (or "FILE: PROBLEM" when the file cannot be read).
// Settings that are fine alone but not together (a part whose pages are
// larger than itself, an EEPROM on the bus without a bus) are checked once the
// whole file is read, each reported at the line of the setting at fault; the
// first such line is the one reported.
struct settings_result {
  std::optional<board_settings> settings;
  std::string problem;
};

// The settings that text gives; file_name only goes into the problem line.
settings_result parse_board_settings(std::string_view text, std::string_view file_name);

// The settings of the board in folder: board.txt there, or the defaults
// when it does not exist (or the folder is not there yet). board.txt must be
// a regular file of at most settings_file_max_size bytes, and is refused
// where the board's trust refuses it (board/settings/board_trust.h).
settings_result load_board_settings(const board_folder& folder);

#endif
