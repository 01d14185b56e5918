/*
 * Serves register transfers on I2C devices from files. Read and write turn the address into a
 * path, have open_device open it and check the range, then move the bytes at that offset and close
 * the descriptor. A missing file or a range past the end comes back as a silent failure, other
 * errors with the path and a reason.
 */
#include "board/file_board/i2c_file_device.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/checked_open.h"
#include "files/files.h"

namespace {

// The device opened with flags into fd, when it is a regular file that
// holds all of the bytes from offset to offset + length.
board_outcome open_device(const std::string& path, int flags, std::string_view what, size_t offset,
                          size_t length, int& fd) {
  const opened_file device = open_checked(path, flags, accepted_files::regular);
  if (device.fd < 0) {
    if (device.failure.missing()) return board_failure::kept_silent(silence::nothing_there);
    return board_failure::of_file(path, what, device.failure);
  }
  struct stat status {};
  if (fstat(device.fd, &status) != 0) {
    // close may overwrite errno, so the reason is saved first.
    const int error = errno;
    close(device.fd);
    return board_failure::of_system(path, what, error);
  }
  // Subtracting after the first test avoids the overflow that offset + length could have: in a
  // 16-byte file, offset 12 with length 5 fails because 5 > 4, and offset 16 passes only with
  // length 0.
  if (offset > static_cast<size_t>(status.st_size) ||
      length > static_cast<size_t>(status.st_size) - offset) {
    close(device.fd);
    return board_failure::kept_silent(silence::nothing_there);
  }
  // From here the caller owns the descriptor and must close it; on the failure paths above fd is
  // left as it was.
  fd = device.fd;
  return std::nullopt;
}

}  // namespace

board_outcome i2c_file_devices::read(const i2c_device_transfer& transfer, std::span<uint8_t> out) {
  const std::string path = device_file(transfer.address);
  const size_t offset = transfer.range.offset;
  int fd = -1;
  if (board_outcome failure = open_device(path, O_RDONLY, "cannot read", offset, out.size(), fd)) {
    return failure;
  }
  size_t got = 0;
  const std::optional<file_failure> failure = read_at(fd, out, static_cast<off_t>(offset), got);
  close(fd);
  if (failure) {
    return board_failure::of_file(path, "cannot read", *failure);
  }
  if (got != out.size()) {
    return board_failure::of_system(path, "cannot read", EIO);  // the file shrank under the read
  }
  return std::nullopt;
}

board_outcome i2c_file_devices::write(const i2c_device_transfer& transfer,
                                      std::span<const uint8_t> data) {
  const std::string path = device_file(transfer.address);
  const size_t offset = transfer.range.offset;
  int fd = -1;
  if (board_outcome failure =
          open_device(path, O_WRONLY, "cannot write", offset, data.size(), fd)) {
    return failure;
  }
  const std::optional<file_failure> failure = write_at(fd, data, static_cast<off_t>(offset));
  if (close(fd) != 0) {
    return board_failure::of_system(path, "cannot write", errno);
  }
  if (failure) {
    return board_failure::of_file(path, "cannot write", *failure);
  }
  return std::nullopt;
}

std::string i2c_file_devices::device_file(uint8_t address) const {
  // Address 0x0a picks hex[0] and hex[10], giving "i2c/0a.bin".
  static constexpr char hex[] = "0123456789abcdef";
  const char name[] = {hex[address >> 4], hex[address & 0xF], '\0'};
  return join_path(board_directory_, std::string("i2c/") + name + ".bin");
}
