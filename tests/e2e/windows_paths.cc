/*
 * Turns the slashes of paths below the board's directory into backslashes, in a copy of the same
 * length.
 */
#include "tests/e2e/windows_paths.h"

namespace {

bool ends_path(char c) { return c == ':' || c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

std::string with_windows_joins(std::string_view text, std::string_view board) {
  if (board.empty()) return std::string(text);
  const std::string below = std::string(board) + '/';
  std::string written(text);
  for (size_t at = written.find(below); at != std::string::npos; at = written.find(below, at)) {
    const bool starts_path = at == 0 || ends_path(written[at - 1]);
    // Steps to the slash after board, so a match inside another path, as in ../../board/x, is
    // passed and the search goes on.
    at += board.size();
    if (!starts_path) continue;
    for (; at < written.size() && !ends_path(written[at]); ++at) {
      if (written[at] == '/') written[at] = '\\';
    }
  }
  return written;
}
