// Why a board operation failed, told once on standard error. The code that
// meets the cause (an operating system error, a file that cannot be an
// EEPROM, a part that does not answer) notes one line in the form
// "PATH: what: REASON"; the operation's frame writes the line noted last
// when the operation fails, and forgets it when it succeeds, so that a retry
// that fails many times, or fails and then succeeds, says at most one thing.
// Where the board only finds nothing there (a missing device file, no DUT
// board), nothing is noted: the tool's own message says it.
#ifndef CARDSTAMP_BOARD_BACKEND_PROBLEM_H
#define CARDSTAMP_BOARD_BACKEND_PROBLEM_H

#include <optional>
#include <string>
#include <string_view>

// "PATH: what: REASON", the form of every line.
std::string problem_line(std::string_view path, std::string_view what, std::string_view reason);

void note_problem(std::string line);

// "PATH: what: " and the text of errno value error.
void note_system_problem(std::string_view path, std::string_view what, int error);

// The line noted since the last call, which it clears.
std::optional<std::string> take_problem();

#endif
