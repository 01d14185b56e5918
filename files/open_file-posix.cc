#include <fcntl.h>

#include <cerrno>

#include "files/open_file.h"

namespace {

owned_handle opened(int fd) {
  if (fd < 0) return owned_handle(file_failure{errno, {}});
  return owned_handle(fd);
}

}  // namespace

owned_handle open_file(const std::string& path, int flags, mode_t mode) {
  int fd = -1;
  while ((fd = ::open(path.c_str(), flags, mode)) < 0 && errno == EINTR) {
  }
  return opened(fd);
}

owned_handle open_place(const file_place& place, int flags, mode_t mode) {
  const int follow = place.through_kernel ? 0 : O_NOFOLLOW;
  int fd = -1;
  while ((fd = openat(place.folder.native(), place.name.c_str(), flags | follow | O_CLOEXEC,
                      mode)) < 0 &&
         errno == EINTR) {
  }
  return opened(fd);
}

std::optional<file_failure> make_blocking(const owned_handle& file) {
  const int flags = fcntl(file.native(), F_GETFL);
  if (flags < 0 || fcntl(file.native(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return file_failure{errno, {}};
  }
  return std::nullopt;
}
