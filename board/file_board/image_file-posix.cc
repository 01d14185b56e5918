/*
 * Reads an image through a descriptor of its folder, so the name is looked up in the very folder
 * that was opened, even if the path changes meanwhile.
 */
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "board/file_board/image_file.h"
#include "files/files.h"

board_outcome read_image_file_in(const std::string& folder, const std::string& name,
                                 std::span<uint8_t> out) {
  const std::string path = join_path(folder, name);
  // O_NOFOLLOW refuses a link only as the last part of folder.
  const int directory = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (directory < 0) {
    std::fill(out.begin(), out.end(), uint8_t{0xFF});
    if (errno == ENOENT) return board_failure::kept_silent(silence::nothing_there);
    return board_failure::of_system(path, "cannot read", errno);
  }
  board_outcome read =
      read_image_file_at(directory, name, path, out, accepted_files::regular, O_NOFOLLOW);
  close(directory);
  return read;
}
