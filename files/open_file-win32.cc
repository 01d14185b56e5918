#include <io.h>

#include <cerrno>

#include "files/open_file.h"
#include "files/windows_api.h"

int open_file(const std::string& path, int flags, int mode) {
  const std::wstring name = wide_text(path);
  if ((flags & O_NOFOLLOW) != 0) {
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      errno = ELOOP;
      return -1;
    }
  }
  return _wopen(name.c_str(), (flags & ~O_NOFOLLOW) | _O_BINARY, mode);
}
