#include <io.h>
#include <sys/stat.h>

#include <cerrno>

#include "files/checked_open.h"
#include "files/open_file.h"
#include "files/windows_api.h"

namespace {

bool accepts(accepted_files accepted, unsigned short mode) {
  return (mode & _S_IFMT) == _S_IFREG ||
         (accepted == accepted_files::regular_or_character_device && (mode & _S_IFMT) == _S_IFCHR);
}

}  // namespace

// Windows has no folder descriptors: names are taken from the working
// directory, and the callers that would need one have their own Windows form.
opened_file open_checked(const std::string& path, int flags, accepted_files accepted, int) {
  const DWORD attributes = GetFileAttributesW(wide_text(path).c_str());
  // A folder cannot be opened as a file on Windows; the error says why.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return {-1, {EISDIR, {}}};
  }
  const int fd = open_file(path, flags | O_CLOEXEC);
  if (fd < 0) {
    // O_NOFOLLOW meets a link (a symbolic link or a junction) as ELOOP.
    if (errno == ELOOP && (flags & O_NOFOLLOW) != 0) return {-1, {0, not_regular_file}};
    return {-1, {errno, {}}};
  }
  struct _stat64 status {};
  if (_fstat64(fd, &status) != 0) {
    const int error = errno;
    _close(fd);
    return {-1, {error, {}}};
  }
  if (!accepts(accepted, status.st_mode)) {
    _close(fd);
    return {-1, {0, not_regular_file}};
  }
  return {fd, {}};
}
