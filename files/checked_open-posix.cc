#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/checked_open.h"

namespace {

bool accepts(accepted_files accepted, mode_t mode) {
  return S_ISREG(mode) ||
         (accepted == accepted_files::regular_or_character_device && S_ISCHR(mode));
}

opened_file refused(int fd, file_failure failure) {
  close(fd);
  return {-1, std::move(failure)};
}

}  // namespace

opened_file open_checked(const std::string& path, int flags, accepted_files accepted,
                         int directory) {
  const int fd = openat(directory, path.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
  struct stat status {};
  if (fd < 0) {
    const int error = errno;
    // O_NOFOLLOW meets a link as ELOOP, and a FIFO without a reader (or a
    // socket) fails an open for writing with ENXIO: both of the wrong kind.
    if (error == ELOOP && (flags & O_NOFOLLOW) != 0) return {-1, {0, not_regular_file}};
    if (error == ENXIO && fstatat(directory, path.c_str(), &status, 0) == 0 &&
        !accepts(accepted, status.st_mode)) {
      return {-1, {0, not_regular_file}};
    }
    return {-1, {error, {}}};
  }
  if (fstat(fd, &status) != 0) return refused(fd, {errno, {}});
  if (S_ISDIR(status.st_mode)) return refused(fd, {EISDIR, {}});
  if (!accepts(accepted, status.st_mode)) return refused(fd, {0, not_regular_file});
  // Transfers with a device wait for it as usual; only the open must not.
  if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) return refused(fd, {errno, {}});
  return {fd, {}};
}
