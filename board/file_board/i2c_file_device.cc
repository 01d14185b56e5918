#include "board/file_board/i2c_file_device.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "board/backend/problem.h"
#include "files/checked_open.h"
#include "files/files.h"

namespace {

// The device opened with flags, when it is a regular file that holds all of
// the bytes from offset to offset + length; -1 otherwise. A missing device or
// registers it does not have are nothing there, which the tool's own message
// tells; any other failure is noted as "PATH: what: REASON".
int open_device(const std::string& path, int flags, std::string_view what, size_t offset,
                size_t length) {
  const opened_file device = open_checked(path, flags, accepted_files::regular);
  if (device.fd < 0) {
    if (!device.failure.missing()) {
      note_problem(problem_line(path, what, device.failure.reason()));
    }
    return -1;
  }
  struct stat status {};
  if (fstat(device.fd, &status) != 0) {
    note_system_problem(path, what, errno);
    close(device.fd);
    return -1;
  }
  if (offset > static_cast<size_t>(status.st_size) ||
      length > static_cast<size_t>(status.st_size) - offset) {
    close(device.fd);
    return -1;
  }
  return device.fd;
}

bool read_device(const i2c_target& target, const i2c_byte_range& range, std::span<uint8_t> out) {
  const std::string path = i2c_device_file(target);
  const size_t offset = range.offset;
  const int fd = open_device(path, O_RDONLY, "cannot read", offset, out.size());
  if (fd < 0) {
    return false;
  }
  const std::ptrdiff_t got = read_at(fd, out, static_cast<off_t>(offset));
  const int error = got < 0 ? errno : EIO;  // short: the file shrank under the read
  close(fd);
  if (got != static_cast<std::ptrdiff_t>(out.size())) {
    note_system_problem(path, "cannot read", error);
    return false;
  }
  return true;
}

bool write_device(const i2c_target& target, const i2c_byte_range& range,
                  std::span<const uint8_t> data) {
  const std::string path = i2c_device_file(target);
  const size_t offset = range.offset;
  const int fd = open_device(path, O_WRONLY, "cannot write", offset, data.size());
  if (fd < 0) {
    return false;
  }
  const bool written = write_at(fd, data, static_cast<off_t>(offset));
  const int error = errno;
  if (close(fd) != 0) {
    note_system_problem(path, "cannot write", errno);
    return false;
  }
  if (!written) {
    note_system_problem(path, "cannot write", error);
  }
  return written;
}

}  // namespace

const i2c_device_access i2c_file_devices{read_device, write_device};

std::string i2c_device_file(const i2c_target& target) {
  static constexpr char hex[] = "0123456789abcdef";
  const char name[] = {hex[target.address >> 4], hex[target.address & 0xF], '\0'};
  return join_path(target.board_directory, std::string("i2c/") + name + ".bin");
}
