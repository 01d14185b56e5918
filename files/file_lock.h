// Writers of one file take turns through an advisory lock on a lock file
// beside it, ".NAME.lock", not on the file itself: a writer that replaces the
// file renames a new one over it, and a writer waiting on the old file's lock
// would then go on with the inode the rename has just replaced. The lock
// file stays, empty, so that every writer locks the same inode.
#ifndef CARDSTAMP_FILES_FILE_LOCK_H
#define CARDSTAMP_FILES_FILE_LOCK_H

#include <chrono>
#include <optional>
#include <string>

#include "files/file_failure.h"

// How long a writer waits for the lock: longer than any writer of one
// EEPROM image holds it, and short enough that a lock someone keeps (any
// user who may read the lock file can) fails the write instead of hanging.
inline constexpr std::chrono::milliseconds lock_patience{10000};

class file_lock {
 public:
  file_lock() = default;
  ~file_lock();
  file_lock(const file_lock&) = delete;
  file_lock& operator=(const file_lock&) = delete;

  // Takes the lock of path, waiting at most patience while another process
  // or descriptor holds it, and holds it until this object is destroyed. The
  // lock file that cannot be made or locked fails with its errno; a lock
  // still held after patience with "LOCK is held by another process".
  std::optional<file_failure> lock(const std::string& path,
                                   std::chrono::milliseconds patience = lock_patience);

 private:
  void release();

  int fd_ = -1;
};

// ".NAME.lock" beside path.
std::string lock_file_name(const std::string& path);

#endif
