// Helpers for the board layer's tests: a board in a temporary directory and
// environment variables that are put back as they were.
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

// Sets (or with nullptr unsets) one environment variable for its lifetime.
class scoped_environment_variable {
 public:
  scoped_environment_variable(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) {
      old_ = old;
    }
    set(value);
  }
  ~scoped_environment_variable() { set(old_ ? old_->c_str() : nullptr); }
  scoped_environment_variable(const scoped_environment_variable&) = delete;
  scoped_environment_variable& operator=(const scoped_environment_variable&) = delete;

 private:
  // The one place the two systems differ here: Windows' C library has no
  // setenv, and _putenv_s with an empty value removes the variable.
  void set(const char* value) {
#ifdef _WIN32
    _putenv_s(name_.c_str(), value != nullptr ? value : "");
#else
    if (value != nullptr) {
      setenv(name_.c_str(), value, 1);
    } else {
      unsetenv(name_.c_str());
    }
#endif
  }

  std::string name_;
  std::optional<std::string> old_;
};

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
