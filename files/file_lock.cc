/*
 * Takes turns by polling: the lock file beside the path is opened, then its lock is tried without
 * blocking until it is won, the patience runs out or another error turns up. The descriptor is
 * kept only on success, and holding it is holding the lock.
 */
#include "files/file_lock.h"

#include <algorithm>
#include <cerrno>
#include <thread>

#include "files/files.h"
#include "files/lock_calls.h"
#include "files/posix_names.h"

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
  // A lock this object still holds goes first, or a second call for the same path would wait for
  // itself.
  release();
  const std::string name = lock_file_name(path);
  const int fd = open_lock_file(name);
  if (fd < 0) return file_failure{errno, {}};
  const auto deadline = std::chrono::steady_clock::now() + patience;
  std::chrono::milliseconds pause = first_pause;
  while (const int error = try_exclusive_lock(fd)) {
    const auto now = std::chrono::steady_clock::now();
    if (error != EWOULDBLOCK || now >= deadline) {
      close(fd);
      if (error != EWOULDBLOCK) return file_failure{error, {}};
      return file_failure{0, name + " is held by another process"};
    }
    // The sleep never passes the deadline: with 30 ms the pauses can be 1, 2, 4, 8 and then at
    // most 15.
    std::this_thread::sleep_for(
        std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
    pause = std::min(pause * 2, longest_pause);
  }
  fd_ = fd;
  return std::nullopt;
}
