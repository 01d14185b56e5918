/*
 * Serves register transfers from one file per device address. Both directions build the name from
 * the address and go through open_device, which opens the file and checks that the whole range
 * lies in it before a byte is moved. The handle lives for one transfer, so no open file is shared
 * between calls. An empty outcome means success.
 */
#include "board/file_board/i2c_file_device.h"

#include <cerrno>

#include "files/checked_open.h"
#include "files/file_status.h"
#include "files/files.h"

namespace {

// The device opened with flags into file, when it is a regular file that
// holds all of the bytes from offset to offset + length.
board_outcome open_device(const board_folder& folder, const std::string& name, int flags,
                          std::string_view what, size_t offset, size_t length, owned_handle& file) {
  const std::string path = folder.shown(name);
  file = open_checked(folder.file(name), flags, accepted_files::regular);
  if (!file.is_open()) {
    if (file.failure().missing()) return board_failure::kept_silent(silence::nothing_there);
    return board_failure::of_file(path, what, file.failure());
  }
  file_status status;
  if (std::optional<file_failure> failure = status_of(file, status)) {
    return board_failure::of_file(path, what, *failure);
  }
  // The subtraction comes after offset is known to be within the size, so nothing wraps: in a
  // 16-byte file, offset 12 with length 5 is refused as 5 > 4, and an offset near SIZE_MAX by the
  // first test.
  if (offset > status.size || length > status.size - offset) {
    return board_failure::kept_silent(silence::nothing_there);
  }
  return std::nullopt;
}

}  // namespace

board_outcome i2c_file_devices::read(const i2c_device_transfer& transfer, std::span<uint8_t> out) {
  const std::string name = device_file(transfer.address);
  const size_t offset = transfer.range.offset;
  owned_handle file;
  if (board_outcome failure =
          open_device(folder_, name, O_RDONLY, "cannot read", offset, out.size(), file)) {
    return failure;
  }
  size_t got = 0;
  if (const std::optional<file_failure> failure = read_at(file, out, offset, got)) {
    return board_failure::of_file(folder_.shown(name), "cannot read", *failure);
  }
  if (got != out.size()) {
    // The file shrank under the read.
    return board_failure::of_system(folder_.shown(name), "cannot read", EIO);
  }
  return std::nullopt;
}

board_outcome i2c_file_devices::write(const i2c_device_transfer& transfer,
                                      std::span<const uint8_t> data) {
  const std::string name = device_file(transfer.address);
  const size_t offset = transfer.range.offset;
  owned_handle file;
  if (board_outcome failure =
          open_device(folder_, name, O_WRONLY, "cannot write", offset, data.size(), file)) {
    return failure;
  }
  // The result is kept rather than returned at once, so that the close is checked on either path;
  // a close error is told in preference to this one.
  const std::optional<file_failure> failure = write_at(file, data, offset);
  // A file may report a write's error only when it is closed.
  if (const std::optional<file_failure> closed = file.close()) {
    return board_failure::of_file(folder_.shown(name), "cannot write", *closed);
  }
  if (failure) {
    return board_failure::of_file(folder_.shown(name), "cannot write", *failure);
  }
  return std::nullopt;
}

std::string i2c_file_devices::device_file(uint8_t address) {
  static constexpr char hex[] = "0123456789abcdef";
  // The high digit comes first: 0x5a gives hex[5] and hex[10], so "5a.bin". The zero ends the
  // array as a C string.
  const char name[] = {hex[address >> 4], hex[address & 0xF], '.', 'b', 'i', 'n', '\0'};
  return join_path(i2c_device_folder, name);
}
