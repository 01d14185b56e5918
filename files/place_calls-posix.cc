#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "files/place_calls.h"
#include "files/posix_status.h"

namespace {

constexpr long proc_magic = 0x9fa0;  // PROC_SUPER_MAGIC in <linux/magic.h>

constexpr uid_t root_user = 0;

// A handle that only names a folder or entry: enough to look below it, to
// read its status and to follow it, and it needs no read permission, as
// the kernel's own walk needs none.
owned_handle path_handle(int directory, const char* name, int flags) {
  const int fd = openat(directory, name, O_PATH | O_CLOEXEC | flags);
  if (fd < 0) return owned_handle(file_failure{errno, {}});
  return owned_handle(fd);
}

}  // namespace

owned_handle open_working_directory() { return path_handle(AT_FDCWD, ".", O_DIRECTORY); }

owned_handle open_root(std::string_view root) {
  return path_handle(AT_FDCWD, std::string(root).c_str(), O_DIRECTORY);
}

owned_handle duplicate(const owned_handle& folder) {
  const int fd = fcntl(folder.native(), F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return owned_handle(file_failure{errno, {}});
  return owned_handle(fd);
}

owned_handle open_entry(const owned_handle& folder, std::string_view name) {
  return path_handle(folder.native(), std::string(name).c_str(), O_NOFOLLOW);
}

owned_handle mounted_folder(const owned_handle&, std::string_view) { return {}; }

bool may_follow(const owned_handle& folder, const file_status& link, const owned_handle&,
                link_rule rule) {
  if (link.owner == geteuid()) return true;
  file_status holder;
  if (status_of(folder, holder)) return false;
  const bool sticky_and_shared = (holder.mode & S_ISVTX) != 0 && (holder.mode & S_IWOTH) != 0;
  if (sticky_and_shared && holder.owner != link.owner) return false;
  return rule != link_rule::own_where_others_write || !others_may_write(holder) ||
         link.owner == root_user;
}

std::optional<file_failure> link_target(const owned_handle&, std::string_view,
                                        const owned_handle& link_entry, std::string& target) {
  file_status status;
  if (std::optional<file_failure> failure = status_of(link_entry, status)) return failure;
  // Some file systems (/proc) report no size for a link: the buffer grows
  // until the text fits.
  std::vector<char> text(static_cast<size_t>(std::max<uint64_t>(status.size, 255)) + 1);
  ssize_t length = 0;
  while ((length = readlinkat(link_entry.native(), "", text.data(), text.size())) >= 0 &&
         static_cast<size_t>(length) == text.size()) {
    text.resize(text.size() * 2);
  }
  if (length < 0) return file_failure{errno, {}};
  target.assign(text.data(), static_cast<size_t>(length));
  return std::nullopt;
}

bool kernel_link(const owned_handle& folder, std::string_view name, file_status& followed) {
  struct statfs file_system {};
  if (fstatfs(folder.native(), &file_system) != 0 || file_system.f_type != proc_magic) {
    return false;
  }
  // A /proc link to a folder or a file has a path as its text, which is
  // followed as any link's; one to a pipe or a terminal names no file.
  struct stat status {};
  if (fstatat(folder.native(), std::string(name).c_str(), &status, 0) != 0 ||
      S_ISDIR(status.st_mode) || S_ISREG(status.st_mode)) {
    return false;
  }
  followed = status_from(status);
  return true;
}

std::optional<file_failure> create_directory_in(const owned_handle& folder, std::string_view name,
                                                mode_t mode) {
  if (mkdirat(folder.native(), std::string(name).c_str(), mode) != 0) {
    return file_failure{errno, {}, file_step::open};
  }
  return std::nullopt;
}

owned_handle open_held_folder(const file_place& place) {
  return path_handle(place.folder.native(), place.name.c_str(), O_DIRECTORY | O_NOFOLLOW);
}
