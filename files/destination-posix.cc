/*
 * Gives find_destination its POSIX answers: no name is special, a file on sysfs is written in
 * place, and a replaced file hands on its mode, owner and group.
 */
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>

#include "files/destination.h"

namespace {

constexpr long sysfs_magic = 0x62656572;  // SYSFS_MAGIC in <linux/magic.h>

}  // namespace

std::optional<file_failure> system_name(const named_file&, destination&, bool& found) {
  found = false;
  return std::nullopt;
}

bool written_in_place(const file_place& place) {
  struct statfs file_system {};
  // When fstatfs fails the answer is false, and the file is treated as one to replace.
  return fstatfs(place.folder.native(), &file_system) == 0 && file_system.f_type == sysfs_magic;
}

std::optional<file_failure> check_writable(const file_place& place) {
  if (faccessat(place.folder.native(), place.name.c_str(), W_OK, AT_EACCESS) != 0) {
    return file_failure{errno, {}};
  }
  return std::nullopt;
}

replacement_options kept_of(const file_status& status) {
  // The mask drops the setuid, setgid and sticky bits: 06777 becomes 0777.
  return {.mode = status.mode & 0777, .owner = status.owner, .group = status.group};
}
