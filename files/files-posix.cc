#include <unistd.h>

#include <cerrno>

#include "files/files.h"

namespace {

file_failure failed(int error, file_step step) { return {error, {}, step}; }

}  // namespace

std::optional<file_failure> read_at(const owned_handle& file, std::span<uint8_t> buffer,
                                    uint64_t offset, size_t& got) {
  got = 0;
  while (got < buffer.size()) {
    const ssize_t read = pread(file.native(), buffer.data() + got, buffer.size() - got,
                               static_cast<off_t>(offset + got));
    if (read < 0 && errno == EINTR) {
      continue;
    }
    if (read < 0) {
      return failed(errno, file_step::read);
    }
    if (read == 0) {
      break;
    }
    got += static_cast<size_t>(read);
  }
  return std::nullopt;
}

std::optional<file_failure> write_at(const owned_handle& file, std::span<const uint8_t> data,
                                     uint64_t offset) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t put = pwrite(file.native(), data.data() + done, data.size() - done,
                               static_cast<off_t>(offset + done));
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

std::optional<file_failure> write_all(const owned_handle& file, std::span<const uint8_t> data) {
  while (!data.empty()) {
    const ssize_t put = write(file.native(), data.data(), data.size());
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

std::ptrdiff_t read_some(const owned_handle& file, std::span<char> buffer) {
  ssize_t got = 0;
  while ((got = read(file.native(), buffer.data(), buffer.size())) < 0 && errno == EINTR) {
  }
  return got;
}

std::ptrdiff_t write_some(const owned_handle& file, std::string_view data) {
  ssize_t put = 0;
  while ((put = write(file.native(), data.data(), data.size())) < 0 && errno == EINTR) {
  }
  return put;
}
