#include "io/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>

#include "files/files.h"
#include "files/replacement.h"
#include "text/outside_text.h"

namespace {

// As many links as the kernel follows before it says ELOOP.
constexpr int max_links = 40;

output_result failed(output_status status, int error) { return {status, std::strerror(error)}; }

// The name path stands for once its symbolic links are followed; the name
// itself when nothing is there yet. Leaves its lstat in status (st_mode 0
// for nothing), or nullopt with errno set.
std::optional<std::string> final_name(std::string path, struct stat& status) {
  for (int link = 0; link <= max_links; ++link) {
    if (lstat(path.c_str(), &status) != 0) {
      if (errno != ENOENT) return std::nullopt;
      status.st_mode = 0;
      return path;
    }
    if (!S_ISLNK(status.st_mode)) return path;
    std::string target(static_cast<size_t>(status.st_size) + 1, '\0');
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return std::nullopt;
    target.resize(static_cast<size_t>(length));
    path = join_path(parent_directory(path), target);
  }
  errno = ELOOP;
  return std::nullopt;
}

bool write_all(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t put = write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (put == 0) errno = EIO;
      return false;
    }
    bytes = bytes.subspan(static_cast<size_t>(put));
  }
  return true;
}

// A device has no old contents to keep: it takes the bytes as a file opened
// for writing would. Opened without blocking, so that a FIFO put in its place
// since the check fails instead of waiting for a reader.
output_result write_to_device(const std::string& path, std::span<const uint8_t> bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return failed(output_status::cannot_open, errno);
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISCHR(status.st_mode) ||
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    close(fd);
    return {output_status::cannot_open, "not a regular file"};
  }
  const bool written = write_all(fd, bytes);
  const int error = errno;
  if (close(fd) != 0 && written) return failed(output_status::cannot_write, errno);
  return written ? output_result{output_status::written, {}}
                 : failed(output_status::cannot_write, error);
}

}  // namespace

output_result write_output_file(const std::string& path, std::span<const uint8_t> bytes) {
  struct stat status {};
  const std::optional<std::string> name = final_name(path, status);
  if (!name) return failed(output_status::cannot_open, errno);
  if (S_ISDIR(status.st_mode)) return failed(output_status::cannot_open, EISDIR);
  if (S_ISCHR(status.st_mode)) return write_to_device(*name, bytes);
  std::optional<mode_t> mode;
  if (S_ISREG(status.st_mode)) {
    // A file its owner made read-only is not to be replaced, as it would
    // not have been opened for writing.
    if (access(name->c_str(), W_OK) != 0) return failed(output_status::cannot_open, errno);
    mode = status.st_mode & 07777;
  } else if (status.st_mode != 0) {
    return {output_status::cannot_open, "not a regular file"};
  }
  const std::optional<replacement_failure> failure = replace_file(*name, bytes, mode);
  if (!failure) return {output_status::written, {}};
  return failed(failure->step == replacement_step::create ? output_status::cannot_open
                                                          : output_status::cannot_write,
                failure->error);
}

output_result write_output_file(const std::string& path, std::string_view text) {
  return write_output_file(path,
                           std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void write_copy(const std::string& path, std::span<const uint8_t> bytes) {
  const output_result result = write_output_file(path, bytes);
  if (result.status == output_status::written) return;
  std::cerr << outside_text{path} << ": "
            << (result.status == output_status::cannot_open ? "cannot open: " : "cannot write: ")
            << result.reason << std::endl;
}
