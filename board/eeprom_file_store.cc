#include "board/eeprom_file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

#include "files/files.h"
#include "files/replacement.h"

namespace {

constexpr long sysfs_magic = 0x62656572;  // SYSFS_MAGIC in <linux/magic.h>
constexpr int max_link_hops = 40;         // the kernel's own limit

std::string eeprom_path(const eeprom_target& target) {
  return join_path(target.board_directory, target.location);
}

bool read_eeprom_file(const eeprom_target& target, std::span<uint8_t> out) {
  std::fill(out.begin(), out.end(), uint8_t{0xFF});
  const int fd = open(eeprom_path(target).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return errno == ENOENT;
  }
  const bool read = read_at(fd, out, 0) >= 0;
  close(fd);
  return read;
}

bool write_in_place(const std::string& path, std::span<const uint8_t> data) {
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  const bool written = write_at(fd, data, 0);
  // A device may report its error only when the file is closed.
  return close(fd) == 0 && written;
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

bool replace_eeprom_file(const std::string& path, std::span<const uint8_t> data) {
  const std::optional<std::string> target = final_target(path);
  if (!target) {
    return false;
  }
  std::string old_image;
  const int error = read_file(*target, old_image);
  if (error != 0 && error != ENOENT) {
    return false;
  }
  struct stat old_status {};
  const bool existed = error == 0 && stat(target->c_str(), &old_status) == 0;

  std::vector<uint8_t> image(old_image.begin(), old_image.end());
  if (image.size() < eeprom_size) {
    image.resize(eeprom_size, 0xFF);
  }
  std::copy(data.begin(), data.end(), image.begin());

  return !replace_file(*target, image,
                       existed ? std::optional<mode_t>(old_status.st_mode & 07777) : std::nullopt);
}

bool write_eeprom_file(const eeprom_target& target, std::span<const uint8_t> data) {
  if (!make_directories(target.board_directory)) {
    return false;
  }
  const std::string path = eeprom_path(target);
  return eeprom_file_written_in_place(path) ? write_in_place(path, data) : replace_eeprom_file(path, data);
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
