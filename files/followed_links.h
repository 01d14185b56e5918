// Following a name's symbolic links as the kernel lets a process follow them
// where others can write (the rule of fs.protected_symlinks, applied whether
// that setting is on or not): a link is followed when the effective user
// owns it, when the folder that holds it is not both sticky and
// world-writable, or when the link's owner owns that folder. Another user's
// link in /tmp is therefore not followed, even by root; the user's own links,
// and links in folders only their owners write, are followed as ever.
#ifndef CARDSTAMP_FILES_FOLLOWED_LINKS_H
#define CARDSTAMP_FILES_FOLLOWED_LINKS_H

#include <optional>
#include <string>

#include "files/file_failure.h"
#include "files/posix_names.h"

// As many links as the kernel follows in one name before it says ELOOP.
inline constexpr int max_followed_links = 40;

struct final_name {
  std::string path;       // the name once every link of the chain is followed
  struct stat status {};  // its lstat; st_mode 0 when nothing is there yet
  bool exists() const { return status.st_mode != 0; }
};

// Follows the links of path's last component, each checked by the rule
// above (a link refused fails with EACCES, a chain longer than the kernel's
// with ELOOP); the folders on the way are the kernel's to follow. The result
// names a file that is not a link, or nothing yet.
std::optional<file_failure> follow_links(const std::string& path, final_name& out);

#endif
