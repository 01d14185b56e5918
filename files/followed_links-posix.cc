/*
 * Resolves a chain of links one step at a time, because each link's owner and folder must be
 * checked before it is followed. Each round takes the lstat of the current name, stops at anything
 * that is not a link, and otherwise replaces the name with the link's target.
 */
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "files/files.h"
#include "files/followed_links.h"

namespace {

bool may_follow(const struct stat& link, const std::string& link_path) {
  if (link.st_uid == geteuid()) return true;
  struct stat folder {};
  if (stat(parent_directory(link_path).c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared || folder.st_uid == link.st_uid;
}

// The text of the link at path. Some file systems (/proc) report no size for
// a link: the buffer grows until the text fits.
std::optional<std::string> link_text(const std::string& path, const struct stat& status) {
  std::vector<char> text(static_cast<size_t>(std::max<off_t>(status.st_size, 255)) + 1);
  ssize_t length = 0;
  // readlink cuts a long text without an error, so a completely filled buffer may hold only part
  // of it and is doubled.
  while ((length = readlink(path.c_str(), text.data(), text.size())) >= 0 &&
         static_cast<size_t>(length) == text.size()) {
    text.resize(text.size() * 2);
  }
  if (length < 0) return std::nullopt;
  return std::string(text.data(), static_cast<size_t>(length));
}

}  // namespace

std::optional<file_failure> follow_links(const std::string& path, final_name& out) {
  out.path = path;
  for (int followed = 0;; ++followed) {
    if (lstat(out.path.c_str(), &out.status) != 0) {
      if (errno != ENOENT) return file_failure{errno, {}};
      out.status = {};
      return std::nullopt;
    }
    if (!S_ISLNK(out.status.st_mode)) return std::nullopt;
    // Tested only once another link is found, so a chain of exactly 40 links passes.
    if (followed == max_followed_links) return file_failure{ELOOP, {}};
    if (!may_follow(out.status, out.path)) return file_failure{EACCES, {}};
    const std::optional<std::string> target = link_text(out.path, out.status);
    if (!target) return file_failure{errno, {}};
    // A relative target counts from the folder of its link, not from the working directory; an
    // absolute one replaces the name.
    out.path = join_path(parent_directory(out.path), *target);
  }
}
