#include "board/file_board/board_directory_made.h"

#include <sys/stat.h>

#include "files/files.h"

std::optional<file_failure> make_board_directory(const std::string& directory, bool make_parents) {
  // Whoever may write the board directory decides what the board writes
  // through it; the umask can only take more bits away.
  constexpr mode_t mode = 0775;
  return make_parents ? make_directories(directory, mode) : make_directory(directory, mode);
}
