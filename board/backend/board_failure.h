// Why a backend could not do its part of a board operation. The code that
// meets the cause (an operating system error, a file that cannot be an
// EEPROM, a part that does not answer) returns one line in the form
// "PATH: what: REASON", which the operation's frame writes once on standard
// error as the operation's one line. What the contract keeps silent, since
// the tool's own message says it, is returned marked silent, with its cause.
#ifndef CARDSTAMP_BOARD_BACKEND_BOARD_FAILURE_H
#define CARDSTAMP_BOARD_BACKEND_BOARD_FAILURE_H

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "files/file_failure.h"

// The causes that the contract leaves unsaid.
enum class silence {
  nothing_there,  // a missing device file, DUT board or image; registers past a device's end
  no_answer,      // an I2C device that does not acknowledge
  out_of_reach,   // what the caller asks is more than the board has (a page past a part's end)
};

class board_failure {
 public:
  // "PATH: what: REASON".
  static board_failure told(std::string_view path, std::string_view what, std::string_view reason);
  // A line of another form.
  static board_failure told(std::string line);
  // "PATH: what: " and the text of errno value error.
  static board_failure of_system(std::string_view path, std::string_view what, int error);
  // "PATH: what: " and the failure's reason.
  static board_failure of_file(std::string_view path, std::string_view what,
                               const file_failure& failure);
  static board_failure kept_silent(silence cause);

  bool silent() const { return cause_.has_value(); }
  bool is(silence cause) const { return cause_ == cause; }
  // The line to write; empty for a silent failure.
  const std::string& line() const { return line_; }

 private:
  board_failure(std::string line, std::optional<silence> cause)
      : line_(std::move(line)), cause_(cause) {}

  std::string line_;
  std::optional<silence> cause_;
};

// What a backend's operation returns: nothing when it is done.
using board_outcome = std::optional<board_failure>;

// "PATH: what: REASON", the form of every line.
std::string problem_line(std::string_view path, std::string_view what, std::string_view reason);

#endif
