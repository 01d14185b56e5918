// Writers of one file take turns through an advisory lock on a lock file
// beside it, ".NAME.lock", not on the file itself: a writer that replaces the
// file renames a new one over it, and a writer waiting on the old file's lock
// would then go on with the inode the rename has just replaced. The lock
// file stays, empty, so that every writer locks the same inode.
#ifndef CARDSTAMP_FILES_FILE_LOCK_H
#define CARDSTAMP_FILES_FILE_LOCK_H

#include <string>

class file_lock {
 public:
  file_lock() = default;
  ~file_lock();
  file_lock(const file_lock&) = delete;
  file_lock& operator=(const file_lock&) = delete;

  // Takes the lock of path, waiting while another process or descriptor holds
  // it, and holds it until this object is destroyed. 0, or the
  // errno of the failure (the lock file cannot be made or locked).
  int lock(const std::string& path);

 private:
  void release();

  int fd_ = -1;
};

// ".NAME.lock" beside path.
std::string lock_file_name(const std::string& path);

#endif
