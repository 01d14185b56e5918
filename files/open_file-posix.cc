#include <fcntl.h>

#include <cerrno>

#include "files/open_file.h"

namespace {

owned_handle opened(int fd) {
  if (fd < 0) return owned_handle(file_failure{errno, {}});
  return owned_handle(fd);
}

owned_handle open_at(const owned_handle& folder, const std::string& name, int flags, mode_t mode) {
  int fd = -1;
  while ((fd = openat(folder.native(), name.c_str(), flags | O_CLOEXEC, mode)) < 0 &&
         errno == EINTR) {
  }
  return opened(fd);
}

}  // namespace

owned_handle open_file(const std::string& path, int flags, mode_t mode) {
  int fd = -1;
  while ((fd = ::open(path.c_str(), flags, mode)) < 0 && errno == EINTR) {
  }
  return opened(fd);
}

owned_handle open_place(const file_place& place, int flags, mode_t mode) {
  if (place.through_kernel) return open_at(place.folder, place.name, flags, mode);
  return open_in(place.folder, place.name, flags, mode);
}

owned_handle open_in(const owned_handle& folder, const std::string& name, int flags, mode_t mode) {
  return open_at(folder, name, flags | O_NOFOLLOW, mode);
}

std::optional<file_failure> make_blocking(const owned_handle& file) {
  const int flags = fcntl(file.native(), F_GETFL);
  if (flags < 0 || fcntl(file.native(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return file_failure{errno, {}};
  }
  return std::nullopt;
}
