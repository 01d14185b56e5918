#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "files/lock_calls.h"

int open_lock_file(const std::string& name) {
  // Read access is enough for flock, so users who share the board share the
  // lock file whoever made it; O_NOFOLLOW keeps a planted link from
  // creating a file elsewhere.
  return open(name.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
}

int try_exclusive_lock(int fd) {
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}
