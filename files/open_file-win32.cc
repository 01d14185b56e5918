#include <io.h>

#include <cerrno>

#include "files/open_file.h"
#include "files/windows_api.h"

namespace {

// A folder opened for reading, as POSIX systems open one: reading it then
// fails with EISDIR (read_some), where Windows' C library refuses the open.
int open_folder(const std::wstring& name) {
  const HANDLE folder = CreateFileW(name.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (folder == INVALID_HANDLE_VALUE) {
    last_errno();
    return -1;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(folder), _O_RDONLY | _O_NOINHERIT);
  if (fd < 0) CloseHandle(folder);
  return fd;
}

}  // namespace

int open_file(const std::string& path, int flags, int mode) {
  const std::wstring name = wide_text(path);
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((flags & O_NOFOLLOW) != 0 && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      errno = ELOOP;
      return -1;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      if ((flags & O_ACCMODE) == O_RDONLY) return open_folder(name);
      errno = EISDIR;
      return -1;
    }
  }
  return _wopen(name.c_str(), (flags & ~O_NOFOLLOW) | _O_BINARY, mode);
}
