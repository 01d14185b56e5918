/*
 * Reads the start of an image file into a buffer that is filled with 0xFF beforehand, so bytes the
 * file does not supply read as erased.
 */
#include "board/file_board/image_file.h"

#include <algorithm>

#include "files/files.h"

board_outcome read_image_file_at(int directory, const std::string& name, const std::string& path,
                                 std::span<uint8_t> out, accepted_files accepted, int flags) {
  // Filling comes before the open so that a missing file leaves 0xFF too; a 3-byte file read into
  // 8 bytes leaves the last five so.
  std::fill(out.begin(), out.end(), uint8_t{0xFF});
  const opened_file file = open_checked(name, O_RDONLY | flags, accepted, directory);
  if (file.fd < 0) {
    if (file.failure.missing()) return board_failure::kept_silent(silence::nothing_there);
    return board_failure::of_file(path, "cannot read", file.failure);
  }
  size_t got = 0;
  const std::optional<file_failure> failure = read_at(file.fd, out, 0, got);
  close(file.fd);
  if (failure) return board_failure::of_file(path, "cannot read", *failure);
  return std::nullopt;
}

board_outcome read_image_file(const std::string& path, std::span<uint8_t> out,
                              accepted_files accepted, int flags) {
  return read_image_file_at(AT_FDCWD, path, path, out, accepted, flags);
}
