#include "files/file_lock.h"

#include <algorithm>
#include <cerrno>
#include <thread>

#include "files/files.h"
#include "files/fitted_name.h"
#include "files/lock_calls.h"
#include "files/open_file.h"

namespace {

// Short at first, so that a lock held only for one write costs little.
constexpr std::chrono::milliseconds first_pause{1};
constexpr std::chrono::milliseconds longest_pause{100};

constexpr std::string_view lock_suffix = ".lock";

// Never writable by others, whatever the umask.
constexpr mode_t lock_file_mode = 0664;

}  // namespace

std::string lock_file_name(std::string_view name) {
  return "." + fitted_name(name, name_max - 1 - lock_suffix.size()) + std::string(lock_suffix);
}

std::string lock_file_path(std::string_view path) {
  return join_path(parent_directory(path), lock_file_name(base_name(path)));
}

std::optional<file_failure> file_lock::lock(const file_place& place,
                                            std::chrono::milliseconds patience) {
  file_.close();  // closing the last handle drops a lock held before
  // Made empty where it is missing. Read access is enough for the lock, so
  // users who share the board share the lock file whoever made it, and
  // every writer opens the one file; a planted link is refused, not
  // followed to make a file elsewhere, and a FIFO there is not waited on.
  owned_handle file = open_in(place.folder, lock_file_name(place.name),
                              O_RDONLY | O_CREAT | O_NONBLOCK, lock_file_mode);
  if (!file.is_open()) return file.failure();
  const auto deadline = std::chrono::steady_clock::now() + patience;
  std::chrono::milliseconds pause = first_pause;
  while (const int error = try_exclusive_lock(file)) {
    const auto now = std::chrono::steady_clock::now();
    if (error != EWOULDBLOCK) return file_failure{error, {}};
    if (now >= deadline) {
      return file_failure{0, lock_file_path(place.path) + " is held by another process"};
    }
    std::this_thread::sleep_for(
        std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
    pause = std::min(pause * 2, longest_pause);
  }
  file_ = std::move(file);
  return std::nullopt;
}
