/*
 * Does with Windows handles what flock does elsewhere, and reports in errno values so that
 * file_lock needs no Windows code. The handle is wrapped in a C library descriptor, which
 * file_lock can keep and close like any other.
 */
#include <fcntl.h>
#include <io.h>

#include <cerrno>

#include "files/lock_calls.h"
#include "files/windows_api.h"

int open_lock_file(const std::string& name) {
  // Shared for reading, writing and deleting, so that every writer opens the
  // one file; a link there is opened as itself and refused.
  const HANDLE file = CreateFileW(wide_text(name).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_ALWAYS, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    last_errno();
    return -1;
  }
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(file, &information) ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    CloseHandle(file);
    errno = ELOOP;
    return -1;
  }
  // From here the descriptor owns the handle and closes it; only when wrapping fails must the
  // handle be closed here.
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_NOINHERIT);
  if (fd < 0) CloseHandle(file);
  return fd;
}

int try_exclusive_lock(int fd) {
  // The zeroed offset and the largest possible length together cover the whole file, even while it
  // is empty.
  OVERLAPPED whole{};
  const auto file = handle_of(fd);
  if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                 &whole)) {
    return 0;
  }
  const DWORD error = GetLastError();
  // file_lock goes on waiting only for EWOULDBLOCK, so both codes for a lock held elsewhere must
  // become that value.
  return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? EWOULDBLOCK
                                                                    : errno_for(error);
}
