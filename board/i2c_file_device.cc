/*
 * Serves device reads and writes from ordinary files in the board directory, one file per address.
 * Each operation opens the file, makes sure that the whole range lies inside it, moves the bytes
 * and closes it again, so a write does not lengthen the file.
 */
#include "board/i2c_file_device.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/files.h"

namespace {

// The device opened with flags, when it is a regular file that holds all of
// the bytes from offset to offset + length; -1 otherwise.
int open_device(const i2c_target& target, int flags, size_t offset, size_t length) {
  const int fd = open(i2c_device_file(target).c_str(), flags | O_CLOEXEC);
  if (fd < 0) {
    return -1;
  }
  struct stat status {};
  // The offset is tested first so that the subtraction cannot wrap, as offset + length might. In a
  // file of 256 bytes, offset 250 passes with length 6 and fails with 7.
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
      offset > static_cast<size_t>(status.st_size) ||
      length > static_cast<size_t>(status.st_size) - offset) {
    close(fd);
    return -1;
  }
  return fd;
}

bool read_device(const i2c_target& target, const i2c_byte_range& range, std::span<uint8_t> out) {
  const size_t offset = range.offset;
  const int fd = open_device(target, O_RDONLY, offset, out.size());
  if (fd < 0) {
    return false;
  }
  const bool read =
      read_at(fd, out, static_cast<off_t>(offset)) == static_cast<std::ptrdiff_t>(out.size());
  close(fd);
  return read;
}

bool write_device(const i2c_target& target, const i2c_byte_range& range,
                  std::span<const uint8_t> data) {
  const size_t offset = range.offset;
  const int fd = open_device(target, O_WRONLY, offset, data.size());
  if (fd < 0) {
    return false;
  }
  const bool written = write_at(fd, data, static_cast<off_t>(offset));
  // The close stands first so that it also runs after a failed write; an error it reports fails
  // the operation.
  return close(fd) == 0 && written;
}

}  // namespace

const i2c_device_access i2c_file_devices{read_device, write_device};

std::string i2c_device_file(const i2c_target& target) {
  static constexpr char hex[] = "0123456789abcdef";
  // One hex digit for each half of the address: 0x50 gives i2c/50.bin.
  const char name[] = {hex[target.address >> 4], hex[target.address & 0xF], '\0'};
  return join_path(target.board_directory, std::string("i2c/") + name + ".bin");
}
