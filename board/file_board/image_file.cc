/*
 * Reads the start of a file into a buffer that is set to the erased value first.
 */
#include "board/file_board/image_file.h"

#include <algorithm>

#include "files/files.h"

board_outcome read_image_file(const named_file& name, const std::string& path,
                              std::span<uint8_t> out, accepted_files accepted) {
  // Done before the open, so the early returns leave 0xFF too; 10 bytes read into 16 leave the
  // last 6 so.
  std::fill(out.begin(), out.end(), uint8_t{0xFF});
  const owned_handle file = open_checked(name, O_RDONLY, accepted);
  if (!file.is_open()) {
    if (file.failure().missing()) return board_failure::kept_silent(silence::nothing_there);
    return board_failure::of_file(path, "cannot read", file.failure());
  }
  size_t got = 0;
  if (std::optional<file_failure> failure = read_at(file, out, 0, got)) {
    return board_failure::of_file(path, "cannot read", *failure);
  }
  return std::nullopt;
}
