// Writers of one file take turns through an advisory lock on a lock file
// beside it, ".NAME.lock" (a NAME too long for that fitted as
// files/fitted_name.h says), not on the file itself: a writer that replaces
// the file renames a new one over it, and a writer waiting on the old file's
// lock would then go on with the inode the rename has just replaced. The
// lock file stays, empty, so that every writer locks the same inode.
#ifndef CARDSTAMP_FILES_FILE_LOCK_H
#define CARDSTAMP_FILES_FILE_LOCK_H

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_failure.h"
#include "files/followed_links.h"
#include "files/owned_handle.h"

// How long a writer waits for the lock: longer than any writer of one
// EEPROM image holds it, and short enough that a lock someone keeps (any
// user who may read the lock file can) fails the write instead of hanging.
inline constexpr std::chrono::milliseconds lock_patience{10000};

class file_lock {
 public:
  // Takes the lock of the file at place, in the folder that holds it,
  // waiting at most patience while another process or handle holds it, and
  // holds it until this object is destroyed. The lock file that cannot be
  // made or locked fails with its errno; a lock still held after patience
  // with "LOCK is held by another process", LOCK its path.
  std::optional<file_failure> lock(const file_place& place,
                                   std::chrono::milliseconds patience = lock_patience);

 private:
  owned_handle file_;
};

// The name of the lock file of the file name, in the same folder.
std::string lock_file_name(std::string_view name);

// The path of the lock file of the file at path.
std::string lock_file_path(std::string_view path);

#endif
