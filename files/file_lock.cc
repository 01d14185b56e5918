#include "files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "files/files.h"

namespace {

// Short at first, so that a lock held only for one write costs little.
constexpr std::chrono::milliseconds first_pause{1};
constexpr std::chrono::milliseconds longest_pause{100};

}  // namespace

std::string lock_file_name(const std::string& path) {
  return join_path(parent_directory(path), "." + base_name(path) + ".lock");
}

file_lock::~file_lock() { release(); }

void file_lock::release() {
  if (fd_ >= 0) close(fd_);  // closing the last descriptor drops the lock
  fd_ = -1;
}

std::optional<file_failure> file_lock::lock(const std::string& path,
                                            std::chrono::milliseconds patience) {
  release();
  const std::string name = lock_file_name(path);
  // Read access is enough for flock, so users who share the board share the
  // lock file whoever made it; O_NOFOLLOW keeps a planted link from
  // creating a file elsewhere.
  const int fd = open(name.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return file_failure{errno, {}};
  const auto deadline = std::chrono::steady_clock::now() + patience;
  std::chrono::milliseconds pause = first_pause;
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EINTR) continue;
    const auto now = std::chrono::steady_clock::now();
    if (error != EWOULDBLOCK || now >= deadline) {
      close(fd);
      if (error != EWOULDBLOCK) return file_failure{error, {}};
      return file_failure{0, name + " is held by another process"};
    }
    std::this_thread::sleep_for(
        std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
    pause = std::min(pause * 2, longest_pause);
  }
  fd_ = fd;
  return std::nullopt;
}
