#include "files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "files/files.h"

std::string lock_file_name(const std::string& path) {
  return join_path(parent_directory(path), "." + base_name(path) + ".lock");
}

file_lock::~file_lock() { release(); }

void file_lock::release() {
  if (fd_ >= 0) close(fd_);  // closing the last descriptor drops the lock
  fd_ = -1;
}

int file_lock::lock(const std::string& path) {
  release();
  // Read access is enough for flock, so users who share the board share the
  // lock file whoever made it; O_NOFOLLOW keeps a planted link from
  // creating a file elsewhere.
  const int fd = open(lock_file_name(path).c_str(),
                      O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  while (flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) {
      const int error = errno;
      close(fd);
      return error;
    }
  }
  fd_ = fd;
  return 0;
}
