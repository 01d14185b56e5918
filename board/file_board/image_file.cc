#include "board/file_board/image_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "board/backend/problem.h"
#include "files/files.h"

image_read read_image_file(const std::string& path, std::span<uint8_t> out, accepted_files accepted,
                           int flags) {
  return read_image_file_at(AT_FDCWD, path, path, out, accepted, flags);
}

image_read read_image_file_at(int directory, const std::string& name, const std::string& path,
                              std::span<uint8_t> out, accepted_files accepted, int flags) {
  std::fill(out.begin(), out.end(), uint8_t{0xFF});
  const opened_file file = open_checked(name, O_RDONLY | flags, accepted, directory);
  if (file.fd < 0) {
    if (file.failure.missing()) return image_read::missing;
    note_problem(problem_line(path, "cannot read", file.failure.reason()));
    return image_read::failed;
  }
  const bool read = read_at(file.fd, out, 0) >= 0;
  const int error = errno;
  close(file.fd);
  if (!read) {
    note_system_problem(path, "cannot read", error);
    return image_read::failed;
  }
  return image_read::done;
}
