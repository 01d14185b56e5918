#include "board/eeprom_file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

#include "board/files.h"

namespace {

constexpr long sysfs_magic = 0x62656572;  // SYSFS_MAGIC in <linux/magic.h>
constexpr int max_link_hops = 40;         // the kernel's own limit
constexpr int max_temporary_tries = 100;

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

// A new empty file beside path, created with the usual permissions (0666 less
// the umask); its descriptor, and its name in name.
int create_temporary(const std::string& path, std::string& name) {
  static unsigned serial = 0;
  std::string hidden_name = ".";
  hidden_name.append(base_name(path)).append(".").append(std::to_string(getpid())).append(".");
  const std::string stem = join_path(parent_directory(path), hidden_name);
  for (int attempt = 0; attempt < max_temporary_tries; ++attempt) {
    name = stem + std::to_string(serial++) + ".tmp";
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) {
      return fd;
    }
  }
  return -1;
}

// Makes a finished rename survive a crash; the image is whole either way.
void sync_directory(const std::string& directory) {
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

bool replace_file(const std::string& path, std::span<const uint8_t> data) {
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

  std::string temporary;
  const int fd = create_temporary(*target, temporary);
  if (fd < 0) {
    return false;
  }
  bool done = write_at(fd, image, 0) && (!existed || fchmod(fd, old_status.st_mode & 07777) == 0) &&
              fsync(fd) == 0;
  done = close(fd) == 0 && done;
  done = done && rename(temporary.c_str(), target->c_str()) == 0;
  if (!done) {
    unlink(temporary.c_str());
    return false;
  }
  sync_directory(parent_directory(*target));
  return true;
}

bool write_eeprom_file(const eeprom_target& target, std::span<const uint8_t> data) {
  if (!make_directories(target.board_directory)) {
    return false;
  }
  const std::string path = eeprom_path(target);
  return eeprom_file_written_in_place(path) ? write_in_place(path, data) : replace_file(path, data);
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
