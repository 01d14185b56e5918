#include "board/eeprom_file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

#include "board/board_directory.h"
#include "board/image_file.h"
#include "board/problem.h"
#include "files/checked_open.h"
#include "files/file_lock.h"
#include "files/files.h"
#include "files/replacement.h"

namespace {

constexpr long sysfs_magic = 0x62656572;  // SYSFS_MAGIC in <linux/magic.h>
constexpr int max_link_hops = 40;         // the kernel's own limit
constexpr const char* cannot_write = "cannot write";

std::string eeprom_path(const eeprom_target& target) {
  return join_path(target.board_directory, target.location);
}

bool read_eeprom_file(const eeprom_target& target, std::span<uint8_t> out) {
  return read_image_file(eeprom_path(target), out, accepted_files::regular_or_character_device) !=
         image_read::failed;
}

bool write_failed(const std::string& path, int error) {
  note_system_problem(path, cannot_write, error);
  return false;
}

bool refused(const std::string& path, const file_failure& failure) {
  note_problem(problem_line(path, cannot_write, failure.reason()));
  return false;
}

bool write_in_place(const std::string& path, std::span<const uint8_t> data) {
  const opened_file file =
      open_checked(path, O_WRONLY, accepted_files::regular_or_character_device);
  if (file.fd < 0) {
    return refused(path, file.failure);
  }
  const bool written = write_at(file.fd, data, 0);
  const int error = errno;
  // A device may report its error only when the file is closed.
  if (close(file.fd) != 0) {
    return write_failed(path, errno);
  }
  return written || write_failed(path, error);
}

// The file that path leads to through symbolic links, which need not exist yet.
std::optional<std::string> final_target(std::string path) {
  for (int hop = 0; hop < max_link_hops; ++hop) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) {
      return errno == ENOENT ? std::optional(path) : std::nullopt;
    }
    if (!S_ISLNK(status.st_mode)) {
      return path;
    }
    // Some file systems report no size for a link: grow until the text fits.
    std::vector<char> text(static_cast<size_t>(std::max<off_t>(status.st_size, 255)) + 1);
    ssize_t length = 0;
    while ((length = readlink(path.c_str(), text.data(), text.size())) >= 0 &&
           static_cast<size_t>(length) == text.size()) {
      text.resize(text.size() * 2);
    }
    if (length < 0) {
      return std::nullopt;
    }
    const std::string_view link(text.data(), static_cast<size_t>(length));
    path = join_path(parent_directory(path), link);
  }
  errno = ELOOP;
  return std::nullopt;
}

// The old image of the regular file at target and its permission bits; a
// missing file has neither. False, with the reason noted under path, when
// it cannot be read or must not be replaced.
bool read_old_image(const std::string& path, const std::string& target, std::string& image,
                    std::optional<mode_t>& mode) {
  const opened_file old = open_checked(target, O_RDONLY, accepted_files::regular);
  if (old.fd < 0) {
    if (old.failure.missing()) return true;
    note_problem(problem_line(path, "cannot read", old.failure.reason()));
    return false;
  }
  struct stat status {};
  int error = fstat(old.fd, &status) != 0 ? errno : read_to_end(old.fd, image);
  close(old.fd);
  if (error != 0) {
    note_system_problem(path, "cannot read", error);
    return false;
  }
  // A write-protected file stands for a write-protected chip. The check is
  // the one an open for writing makes, so that root still writes, as on
  // any file.
  if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    return write_failed(path, errno);
  }
  mode = status.st_mode & 07777;
  return true;
}

bool replace_eeprom_file(const std::string& path, std::span<const uint8_t> data) {
  const std::optional<std::string> target = final_target(path);
  if (!target) {
    return write_failed(path, errno);
  }
  // Held from the read of the old image to the rename of the new one, so
  // that a concurrent writer's bytes past this one's end are not undone.
  file_lock lock;
  if (const int error = lock.lock(*target); error != 0) {
    return write_failed(path, error);
  }
  std::string old_image;
  std::optional<mode_t> mode;
  if (!read_old_image(path, *target, old_image, mode)) {
    return false;
  }
  std::vector<uint8_t> image(old_image.begin(), old_image.end());
  if (image.size() < KX_EEPROM_SIZE) {
    image.resize(KX_EEPROM_SIZE, 0xFF);
  }
  std::copy(data.begin(), data.end(), image.begin());
  if (const std::optional<replacement_failure> failure = replace_file(*target, image, mode)) {
    return write_failed(path, failure->error);
  }
  return true;
}

bool write_eeprom_file(const eeprom_target& target, std::span<const uint8_t> data) {
  if (!make_board_directory(target.board_directory, target.make_board_parents)) {
    note_system_problem(target.board_directory, "cannot create directory", errno);
    return false;
  }
  const std::string path = eeprom_path(target);
  // Only a regular file or a device can be an EEPROM; a FIFO would block.
  struct stat status {};
  const bool exists = stat(path.c_str(), &status) == 0;
  if (exists && S_ISDIR(status.st_mode)) {
    return write_failed(path, EISDIR);
  }
  if (exists && !S_ISREG(status.st_mode) && !S_ISCHR(status.st_mode)) {
    return refused(path, {0, not_regular_file});
  }
  return eeprom_file_written_in_place(path) ? write_in_place(path, data)
                                            : replace_eeprom_file(path, data);
}

}  // namespace

const eeprom_store eeprom_file_store{read_eeprom_file, write_eeprom_file};

bool eeprom_file_written_in_place(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    return true;
  }
  struct statfs file_system {};
  return statfs(path.c_str(), &file_system) == 0 && file_system.f_type == sysfs_magic;
}
