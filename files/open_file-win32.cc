#include <cerrno>

#include "files/file_status.h"
#include "files/open_file.h"
#include "files/windows_api.h"

namespace {

owned_handle last_failure() { return owned_handle(file_failure{last_errno(), {}}); }

ACCESS_MASK access_of(int flags) {
  if ((flags & O_APPEND) != 0) return FILE_APPEND_DATA | FILE_READ_ATTRIBUTES;
  switch (flags & O_ACCMODE) {
    case O_WRONLY:
      return GENERIC_WRITE;
    case O_RDWR:
      return GENERIC_READ | GENERIC_WRITE;
    default:
      return GENERIC_READ;
  }
}

ULONG disposition_of(int flags) {
  if ((flags & O_CREAT) == 0) return FILE_OPEN;
  return (flags & O_EXCL) != 0 ? FILE_CREATE : FILE_OPEN_IF;
}

}  // namespace

owned_handle open_file(const std::string& path, int flags, mode_t) {
  const std::wstring name = wide_text(path);
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    // A folder opened for reading, as POSIX systems open one: reading it
    // then fails with EISDIR (read_some), where Windows' C library refuses
    // the open.
    if ((flags & O_ACCMODE) == O_RDONLY) return open_existing(path, GENERIC_READ);
    return owned_handle(file_failure{EISDIR, {}});
  }
  const DWORD creation = (flags & O_CREAT) == 0  ? OPEN_EXISTING
                         : (flags & O_EXCL) != 0 ? CREATE_NEW
                                                 : OPEN_ALWAYS;
  const HANDLE file = CreateFileW(name.c_str(), access_of(flags), share_all, nullptr, creation,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return last_failure();
  return owned_handle(file);
}

// A device name is the system's to open.
owned_handle open_place(const file_place& place, int flags, mode_t mode) {
  if (place.through_kernel) return open_file(place.name, flags, mode);
  return open_in(place.folder, place.name, flags, mode);
}

// The file is opened as itself, never through a link: a link there, planted
// since find_place looked, is refused as a link (ELOOP).
owned_handle open_in(const owned_handle& folder, const std::string& name, int flags, mode_t) {
  owned_handle file =
      open_relative(folder.native(), name, access_of(flags) | FILE_READ_ATTRIBUTES,
                    disposition_of(flags), FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT);
  file_status status;
  if (file.is_open() && !status_of(file, status) && status.type == file_type::link) {
    return owned_handle(file_failure{ELOOP, {}});
  }
  return file;
}

// Windows' opens never wait for another end: there is nothing to switch back.
std::optional<file_failure> make_blocking(const owned_handle&) { return std::nullopt; }
