/*
 * Builds the failures that backends return. of_system and of_file turn their cause into text and
 * pass it to the three-part told, which joins the line and hands it to the one-line told. A
 * failure holds either a line and no cause, or a cause and an empty line.
 */
#include "board/backend/board_failure.h"

#include <utility>

#include "files/error_text.h"

std::string problem_line(std::string_view path, std::string_view what, std::string_view reason) {
  return std::string(path) + ": " + std::string(what) + ": " + std::string(reason);
}

board_failure board_failure::told(std::string_view path, std::string_view what,
                                  std::string_view reason) {
  return told(problem_line(path, what, reason));
}

// The empty cause is what makes silent() false.
board_failure board_failure::told(std::string line) { return {std::move(line), std::nullopt}; }

board_failure board_failure::of_system(std::string_view path, std::string_view what, int error) {
  return told(path, what, error_text(error));
}

board_failure board_failure::of_file(std::string_view path, std::string_view what,
                                     const file_failure& failure) {
  return told(path, what, failure.reason());
}

board_failure board_failure::kept_silent(silence cause) { return {std::string(), cause}; }
