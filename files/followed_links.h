// Finding where a name leads: its folders opened one at a time, each from
// the one before, and each symbolic link on the way followed only as the
// kernel lets a process follow links where others can write (the rule of
// fs.protected_symlinks, applied whether that setting is on or not): a link
// is followed when the effective user owns it, when the folder that holds
// it is not both sticky and world-writable, or when the link's owner owns
// that folder. Another user's link in /tmp is therefore not followed, even
// by root. What is found is the open folder that holds the name's last
// part: every later step on the file (its open, its replacement, its lock)
// goes from that folder, so that no one can swap a folder of the name in
// between.
#ifndef CARDSTAMP_FILES_FOLLOWED_LINKS_H
#define CARDSTAMP_FILES_FOLLOWED_LINKS_H

#include <optional>
#include <string>
#include <utility>

#include "files/file_failure.h"
#include "files/file_status.h"
#include "files/owned_handle.h"

// As many links as the kernel follows in one name before it says ELOOP.
inline constexpr int max_followed_links = 40;

enum class link_rule {
  kernel,  // the rule above
  // The rule above, and in a folder that anyone but the effective user may
  // write (files/file_status.h), only links of the effective user or root:
  // a folder shared with a group, whose members are not to steer the user.
  own_where_others_write,
  // No link at all: one in a folder's place is "Not a directory", one at
  // the end is found as itself (and so not a regular file).
  none,
};

// A name to find: an absolute one from its root, a relative one from an
// open folder or the working directory.
struct named_file {
  // A path from the working directory, links followed by the kernel's rule.
  named_file(std::string path) : name(std::move(path)) {}  // NOLINT(google-explicit-constructor)
  named_file(std::string relative_name, const owned_handle& from, std::string from_path,
             link_rule rule)
      : name(std::move(relative_name)),
        folder(&from),
        folder_path(std::move(from_path)),
        links(rule) {}

  std::string name;
  const owned_handle* folder = nullptr;  // nullptr: the working directory
  std::string folder_path;               // how lines name folder; "" for the working directory
  link_rule links = link_rule::kernel;
};

// Where a name leads.
struct file_place {
  owned_handle folder;  // the open folder that holds it
  std::string name;     // its name there, one part; "." where the name is that folder
  std::string path;     // the name with its links followed, as lines name it
  // What is there, not followed; nothing while nothing is there yet.
  std::optional<file_status> status;
  // A link of /proc to an open file (a pipe, a terminal) that names no
  // file, or a Windows device name (files/destination.h): only the system
  // can open it, by name, and status is what it leads to.
  bool through_kernel = false;

  bool exists() const { return status.has_value(); }
};

// Finds name's place, following its links by its rule: a link refused fails
// with EACCES, a chain longer than the kernel's with ELOOP, a file in a
// folder's place with ENOTDIR; only the last part may be missing. A
// relative name in a folder that holds its failure (one not there yet)
// fails with that.
std::optional<file_failure> find_place(const named_file& name, file_place& out);

// The folder that name leads to, opened to work in: the names below it are
// then found from it. On Windows it is held without delete sharing, so that
// no one renames or removes it while it is open. A missing folder fails
// with ENOENT, a file with ENOTDIR.
owned_handle open_folder(const named_file& name);

#endif
