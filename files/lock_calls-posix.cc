#include <sys/file.h>

#include <cerrno>

#include "files/lock_calls.h"

int try_exclusive_lock(const owned_handle& file) {
  while (flock(file.native(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}
