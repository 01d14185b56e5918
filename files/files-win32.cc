#include <io.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "files/files.h"
#include "files/windows_api.h"

namespace {

// One call moves at most this many bytes: the C library counts in unsigned int.
unsigned int part(size_t size) {
  return static_cast<unsigned int>(std::min<size_t>(size, INT_MAX));
}

bool seek(int fd, off_t offset) { return _lseeki64(fd, offset, SEEK_SET) >= 0; }

file_failure failed(int error, file_step step) { return {error, {}, step}; }

// Windows calls a folder missing where a file stands in its place; Linux
// says "Not a directory", and so the reason reads the same on both.
int missing_or_not_directory(const std::string& path) {
  for (std::string folder = parent_directory(path);; folder = parent_directory(folder)) {
    const file_kind kind = kind_of(folder);
    if (kind == file_kind::other) return ENOTDIR;
    if (kind != file_kind::missing || parent_directory(folder) == folder) return ENOENT;
  }
}

}  // namespace

int create_directory(const std::string& path, mode_t) {
  if (CreateDirectoryW(wide_text(path).c_str(), nullptr)) return 0;
  if (last_errno() == ENOENT) errno = missing_or_not_directory(path);
  return -1;
}

file_kind kind_of(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(wide_text(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return last_errno() == ENOENT ? file_kind::missing : file_kind::unknown;
  }
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? file_kind::directory : file_kind::other;
}

std::optional<file_failure> read_at(int fd, std::span<uint8_t> buffer, off_t offset, size_t& got) {
  got = 0;
  if (!seek(fd, offset)) return failed(errno, file_step::read);
  while (got < buffer.size()) {
    const int read = _read(fd, buffer.data() + got, part(buffer.size() - got));
    if (read < 0) return failed(errno, file_step::read);
    if (read == 0) break;
    got += static_cast<size_t>(read);
  }
  return std::nullopt;
}

std::optional<file_failure> write_at(int fd, std::span<const uint8_t> data, off_t offset) {
  if (!seek(fd, offset)) return failed(errno, file_step::write);
  return write_all(fd, data);
}

std::optional<file_failure> write_all(int fd, std::span<const uint8_t> data) {
  while (!data.empty()) {
    const int put = _write(fd, data.data(), part(data.size()));
    if (put < 0) return failed(errno, file_step::write);
    if (put == 0) return failed(EIO, file_step::write);  // no progress now, none later
    data = data.subspan(static_cast<size_t>(put));
  }
  return std::nullopt;
}

std::ptrdiff_t read_some(int fd, std::span<char> buffer) {
  const int got = _read(fd, buffer.data(), part(buffer.size()));
  BY_HANDLE_FILE_INFORMATION information{};
  if (got < 0 && GetFileInformationByHandle(handle_of(fd), &information) &&
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    errno = EISDIR;  // as POSIX systems say of a folder read as a file
  }
  return got;
}

std::ptrdiff_t write_some(int fd, std::string_view data) {
  return _write(fd, data.data(), part(data.size()));
}
