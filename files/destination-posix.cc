#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>

#include "files/destination.h"
#include "files/followed_links.h"

namespace {

constexpr long sysfs_magic = 0x62656572;  // SYSFS_MAGIC in <linux/magic.h>

bool on_sysfs(const std::string& path) {
  struct statfs file_system {};
  return statfs(path.c_str(), &file_system) == 0 && file_system.f_type == sysfs_magic;
}

}  // namespace

std::optional<file_failure> find_destination(const std::string& path, destination& out) {
  final_name name;
  if (std::optional<file_failure> failure = follow_links(path, name)) return failure;
  out = destination{};
  out.path = name.path;
  out.exists = name.exists();
  struct stat status = name.status;
  // A link of /proc (/dev/stdin) leads to no name; the kernel still finds
  // its file, which can only be written in place.
  if (!out.exists && stat(path.c_str(), &status) == 0) {
    if (!S_ISCHR(status.st_mode) && !S_ISDIR(status.st_mode))
      return file_failure{0, not_regular_file};
    out.path = path;
    out.exists = true;
  }
  if (!out.exists) return std::nullopt;
  if (S_ISDIR(status.st_mode)) return file_failure{EISDIR, {}};
  if (!S_ISREG(status.st_mode) && !S_ISCHR(status.st_mode))
    return file_failure{0, not_regular_file};
  out.in_place = S_ISCHR(status.st_mode) || on_sysfs(out.path);
  if (out.in_place) return std::nullopt;
  // A file its owner made read-only is not to be replaced, as it would not
  // have been opened for writing: the check is that of an open for writing.
  if (faccessat(AT_FDCWD, out.path.c_str(), W_OK, AT_EACCESS) != 0) return file_failure{errno, {}};
  out.kept = {.mode = status.st_mode & 0777, .owner = status.st_uid, .group = status.st_gid};
  return std::nullopt;
}
