/*
 * Wraps the POSIX calls so that callers see whole transfers or a failure. The positioned and
 * whole-buffer helpers loop over short counts and start again after EINTR, while the
 * single-transfer helpers repeat only an interrupted call and may move less than asked. Positioned
 * calls leave the descriptor's own file position alone; the others advance it.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/files.h"

int create_directory(const std::string& path, mode_t mode) { return mkdir(path.c_str(), mode); }

file_kind kind_of(const std::string& path) {
  struct stat status {};
  // Since stat follows links, a link whose target is gone counts as missing. On unknown, errno
  // still holds the reason, which make_directories reports.
  if (stat(path.c_str(), &status) != 0)
    return errno == ENOENT ? file_kind::missing : file_kind::unknown;
  return S_ISDIR(status.st_mode) ? file_kind::directory : file_kind::other;
}

namespace {

file_failure failed(int error, file_step step) { return {error, {}, step}; }

}  // namespace

std::optional<file_failure> read_at(int fd, std::span<uint8_t> buffer, off_t offset, size_t& got) {
  got = 0;
  while (got < buffer.size()) {
    const ssize_t read =
        pread(fd, buffer.data() + got, buffer.size() - got, offset + static_cast<off_t>(got));
    if (read < 0 && errno == EINTR) {
      continue;
    }
    if (read < 0) {
      return failed(errno, file_step::read);
    }
    if (read == 0) {
      // The end of the file is no failure: the caller learns of a short read only by comparing got
      // with the buffer's size.
      break;
    }
    got += static_cast<size_t>(read);
  }
  return std::nullopt;
}

std::optional<file_failure> write_at(int fd, std::span<const uint8_t> data, off_t offset) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t put =
        pwrite(fd, data.data() + done, data.size() - done, offset + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) {
      continue;
    }
    if (put < 0) {
      return failed(errno, file_step::write);
    }
    if (put == 0) {
      return failed(EIO, file_step::write);  // a write that makes no progress never will
    }
    done += static_cast<size_t>(put);
  }
  return std::nullopt;
}

std::optional<file_failure> write_all(int fd, std::span<const uint8_t> data) {
  while (!data.empty()) {
    const ssize_t put = write(fd, data.data(), data.size());
    if (put < 0 && errno == EINTR) {
      continue;
    }
    if (put < 0) {
      return failed(errno, file_step::write);
    }
    if (put == 0) {
      return failed(EIO, file_step::write);
    }
    data = data.subspan(static_cast<size_t>(put));
  }
  return std::nullopt;
}

std::ptrdiff_t read_some(int fd, std::span<char> buffer) {
  ssize_t got = 0;
  while ((got = read(fd, buffer.data(), buffer.size())) < 0 && errno == EINTR) {
  }
  return got;
}

std::ptrdiff_t write_some(int fd, std::string_view data) {
  ssize_t put = 0;
  while ((put = write(fd, data.data(), data.size())) < 0 && errno == EINTR) {
  }
  return put;
}
