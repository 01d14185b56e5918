/*
 * Opens the folder without following a link, reads the image relative to that descriptor, and
 * gives the result as an image_read.
 */
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "board/folder_image.h"
#include "board/problem.h"
#include "files/files.h"

image_read read_folder_image(const std::string& folder, const std::string& name,
                             std::span<uint8_t> out) {
  const std::string path = join_path(folder, name);
  const int directory = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (directory < 0) {
    // This path returns before read_image_file_at is called, so out gets its 0xFF bytes here.
    std::fill(out.begin(), out.end(), uint8_t{0xFF});
    if (errno == ENOENT) return image_read::missing;
    note_system_problem(path, "cannot read", errno);
    return image_read::failed;
  }
  const image_read read =
      read_image_file_at(directory, name, path, out, accepted_files::regular, O_NOFOLLOW);
  close(directory);
  return read;
}
