#include <cerrno>

#include "files/lock_calls.h"
#include "files/windows_api.h"

int try_exclusive_lock(const owned_handle& file) {
  OVERLAPPED whole{};
  if (LockFileEx(file.native(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                 MAXDWORD, &whole)) {
    return 0;
  }
  const DWORD error = GetLastError();
  return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? EWOULDBLOCK
                                                                    : errno_for(error);
}
