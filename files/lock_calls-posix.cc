#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "files/lock_calls.h"

owned_handle open_lock_file(const owned_handle& folder, const std::string& name) {
  // Read access is enough for flock, so users who share the board share the
  // lock file whoever made it; O_NOFOLLOW keeps a planted link from
  // creating a file elsewhere.
  const int fd = openat(folder.native(), name.c_str(),
                        O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0664);
  if (fd < 0) return owned_handle(file_failure{errno, {}});
  return owned_handle(fd);
}

int try_exclusive_lock(const owned_handle& file) {
  while (flock(file.native(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}
