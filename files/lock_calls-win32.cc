#include <cerrno>

#include "files/file_status.h"
#include "files/lock_calls.h"
#include "files/windows_api.h"

owned_handle open_lock_file(const owned_handle& folder, const std::string& name) {
  // Shared for reading, writing and deleting, so that every writer opens the
  // one file; a link there is opened as itself and refused.
  owned_handle file = open_relative(folder.native(), name, GENERIC_READ, FILE_OPEN_IF,
                                    FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT);
  file_status status;
  if (!file.is_open()) return file;
  if (std::optional<file_failure> failure = status_of(file, status)) {
    return owned_handle(std::move(*failure));
  }
  if (status.type == file_type::link) return owned_handle(file_failure{ELOOP, {}});
  return file;
}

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
