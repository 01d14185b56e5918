#include "files/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

std::string join_path(std::string_view directory, std::string_view path) {
  if (directory.empty() || path.starts_with('/')) {
    return std::string(path);
  }
  std::string joined(directory);
  if (!joined.ends_with('/')) {
    joined += '/';
  }
  joined += path;
  return joined;
}

std::string parent_directory(std::string_view path) {
  while (path.size() > 1 && path.ends_with('/')) {
    path.remove_suffix(1);
  }
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) {
    return ".";
  }
  std::string_view parent = path.substr(0, slash);
  while (parent.size() > 1 && parent.ends_with('/')) {
    parent.remove_suffix(1);
  }
  return parent.empty() ? "/" : std::string(parent);
}

std::string base_name(std::string_view path) {
  while (path.size() > 1 && path.ends_with('/')) {
    path.remove_suffix(1);
  }
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

namespace {

file_failure failed(int error, file_step step) { return {error, {}, step}; }

}  // namespace

std::optional<file_failure> make_directory(const std::string& path, mode_t mode) {
  struct stat status {};
  // Another process may have made it in the meantime; that is as good.
  if (mkdir(path.c_str(), mode) == 0 ||
      (errno == EEXIST && stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode))) {
    return std::nullopt;
  }
  return failed(errno == EEXIST ? ENOTDIR : errno, file_step::open);
}

std::optional<file_failure> make_directories(const std::string& path, mode_t mode) {
  struct stat status {};
  if (stat(path.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) {
      return std::nullopt;
    }
    return failed(ENOTDIR, file_step::open);
  }
  if (errno != ENOENT) {
    return failed(errno, file_step::open);
  }
  const std::string parent = parent_directory(path);
  if (parent != path) {
    if (std::optional<file_failure> failure = make_directories(parent, mode)) {
      return failure;
    }
  }
  return make_directory(path, mode);
}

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
