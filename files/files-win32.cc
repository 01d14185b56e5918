#include <algorithm>
#include <cerrno>

#include "files/file_status.h"
#include "files/files.h"
#include "files/windows_api.h"

namespace {

// One call moves at most this many bytes: the system counts in DWORD.
DWORD part(size_t size) { return static_cast<DWORD>(std::min<size_t>(size, MAXDWORD)); }

file_failure failed(file_step step) { return {last_errno(), {}, step}; }

OVERLAPPED at_offset(uint64_t offset) {
  OVERLAPPED position{};
  position.Offset = static_cast<DWORD>(offset);
  position.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return position;
}

}  // namespace

std::optional<file_failure> read_at(const owned_handle& file, std::span<uint8_t> buffer,
                                    uint64_t offset, size_t& got) {
  got = 0;
  while (got < buffer.size()) {
    OVERLAPPED position = at_offset(offset + got);
    DWORD read = 0;
    if (!ReadFile(file.native(), buffer.data() + got, part(buffer.size() - got), &read,
                  &position)) {
      if (GetLastError() == ERROR_HANDLE_EOF) break;
      return failed(file_step::read);
    }
    if (read == 0) break;
    got += read;
  }
  return std::nullopt;
}

std::optional<file_failure> write_at(const owned_handle& file, std::span<const uint8_t> data,
                                     uint64_t offset) {
  size_t done = 0;
  while (done < data.size()) {
    OVERLAPPED position = at_offset(offset + done);
    DWORD put = 0;
    if (!WriteFile(file.native(), data.data() + done, part(data.size() - done), &put, &position)) {
      return failed(file_step::write);
    }
    if (put == 0) return file_failure{EIO, {}, file_step::write};  // no progress now, none later
    done += put;
  }
  return std::nullopt;
}

std::optional<file_failure> write_all(const owned_handle& file, std::span<const uint8_t> data) {
  while (!data.empty()) {
    DWORD put = 0;
    if (!WriteFile(file.native(), data.data(), part(data.size()), &put, nullptr)) {
      return failed(file_step::write);
    }
    if (put == 0) return file_failure{EIO, {}, file_step::write};
    data = data.subspan(put);
  }
  return std::nullopt;
}

std::ptrdiff_t read_some(const owned_handle& file, std::span<char> buffer) {
  DWORD got = 0;
  if (ReadFile(file.native(), buffer.data(), part(buffer.size()), &got, nullptr)) return got;
  // The other end of a pipe gone is the end of its data, as on POSIX systems.
  if (GetLastError() == ERROR_BROKEN_PIPE) return 0;
  last_errno();
  file_status status;
  if (!status_of(file, status) && status.type == file_type::directory) {
    errno = EISDIR;  // as POSIX systems say of a folder read as a file
  }
  return -1;
}

std::ptrdiff_t write_some(const owned_handle& file, std::string_view data) {
  DWORD put = 0;
  if (!WriteFile(file.native(), data.data(), part(data.size()), &put, nullptr)) {
    last_errno();
    return -1;
  }
  return put;
}
