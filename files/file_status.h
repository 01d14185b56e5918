// What an open file is: its kind and size on every system, and on POSIX
// systems who owns it and who may write it, for the rules of links, owners
// and modes (Windows keeps those in access rights, which the house does not
// read).
#ifndef CARDSTAMP_FILES_FILE_STATUS_H
#define CARDSTAMP_FILES_FILE_STATUS_H

#include <cstdint>
#include <optional>

#include "files/file_failure.h"
#include "files/owned_handle.h"
#include "files/posix_names.h"

enum class file_type { directory, regular, character_device, link, fifo, other };

struct file_status {
  file_type type = file_type::other;
  uint64_t size = 0;
  uid_t owner = 0;
  gid_t group = 0;
  mode_t mode = 0;  // the permission, set-id and sticky bits; 0 on Windows
};

// The status of the open file (of a link itself where it was opened as one).
std::optional<file_failure> status_of(const owned_handle& file, file_status& out);

// Whether anyone but the effective user may write the folder of status: its
// group or others, or an owner who is not the user (root among them).
bool others_may_write(const file_status& folder);

#endif
