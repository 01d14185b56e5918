// Helpers for the board layer's tests: a board in a temporary directory.
#ifndef CARDSTAMP_BOARD_TEST_SUPPORT_H
#define CARDSTAMP_BOARD_TEST_SUPPORT_H

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/test_support.h"
#include "tests/scoped_environment.h"

// A test on its own board: KXDLL_BOARD names a fresh temporary directory, and
// the variables that could choose another board are unset.
class temp_board_test : public testing::Test {
 protected:
  temp_directory board;

  void settings(std::string_view text) const { board.write("board.txt", text); }

 private:
  scoped_environment_variable kxdll_board_{"KXDLL_BOARD", board.path().c_str()};
  scoped_environment_variable xdg_state_home_{"XDG_STATE_HOME", nullptr};
  scoped_environment_variable home_{"HOME", nullptr};
};

#endif
