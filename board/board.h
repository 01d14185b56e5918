// The simulated board behind the twelve operations of libkxdll.so, kept in a
// board directory (see docs/board.md).
//
// The board directory is opened, and board.txt read, at the first call, and
// both are kept until KxBoardShutdown, so a run sees one directory and one
// set of settings; the call after a shutdown chooses the board directory
// afresh from the environment and reads it afresh. While the board directory
// is refused (see board/backend/board_folder.h), or board.txt, i2c/ or
// eeprom/ (board/settings/board_trust.h, board/file_board/device_folders.h),
// or board.txt cannot be used, KxBoardEnum writes the one line that says why
// on standard error and fails; the three set-up operations before it still
// succeed, so that a caller gets as far as that line, and every other
// operation fails silently. Nothing is logged then, since the log's setting
// is not known.
#ifndef CARDSTAMP_BOARD_BOARD_H
#define CARDSTAMP_BOARD_BOARD_H

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "board/backend/board_folder.h"
#include "board/backends.h"
#include "board/kxdll.h"
#include "board/settings/settings.h"

// What one run (from the first call to KxBoardShutdown) keeps. The
// backends keep the folder: the session is made where it stays.
struct board_session {
  board_session(std::string directory, bool make_directory_parents)
      : folder(std::move(directory), make_directory_parents) {}

  board_folder folder;  // its path empty when the environment names none
  settings_result settings;
  board_backends backends;  // built with the settings
  // A log that cannot be written is told once a run, not at every call.
  bool log_problem_told = false;
  // Kept, never called: the board has no events to tell.
  KxBoardCallback gui_change_callback = nullptr;
  KxBoardCallback dll_event_callback = nullptr;
};

// The operations, with the arguments and results of kxdll.h. The board has one
// board (number 0) with one slot (0); other numbers reach nothing.
class simulated_board {
 public:
  int32_t debug_module_modify_all(int32_t debug_setting);
  int32_t configure_gui_change_callback(KxBoardCallback callback);
  int32_t configure_dll_event_callback(KxBoardCallback callback);
  int32_t enumerate(int32_t* out1, int32_t* out2, uint8_t out3[16]);
  int32_t get_dut_eeprom_type(int32_t board, int32_t slot, int32_t* type);
  int32_t read_cypress_eeprom(int32_t board, int32_t slot, uint8_t* buffer, int32_t length);
  int32_t write_cypress_eeprom(int32_t board, int32_t slot, const uint8_t* buffer, int32_t length);
  int32_t read_dut_eeprom(int32_t board, int32_t slot, uint8_t* buffer, int32_t length);
  int32_t write_dut_eeprom(int32_t board, int32_t slot, const uint8_t* buffer, int32_t length);
  int32_t read_i2c_device(int32_t board, int32_t address, int32_t index, uint8_t* buffer,
                          int32_t count, int32_t data_width);
  int32_t write_i2c_device(int32_t board, int32_t address, int32_t index, const uint8_t* buffer,
                           int32_t count, int32_t addr_width, int32_t data_width);
  int32_t shutdown();

 private:
  board_session& session();

  std::optional<board_session> session_;
};

#endif
