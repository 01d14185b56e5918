// Opening a file for a handle: by its name as the system finds it, or at a
// place that find_place found (files/followed_links.h). Names are UTF-8 on
// every system (on Windows they are opened with the wide API, as binary
// files); the flags are POSIX's (files/posix_names.h).
#ifndef CARDSTAMP_FILES_OPEN_FILE_H
#define CARDSTAMP_FILES_OPEN_FILE_H

#include <optional>
#include <string>

#include "files/followed_links.h"
#include "files/owned_handle.h"
#include "files/posix_names.h"

// open(2) of path, its links followed by the system: for the files the
// tool reads that their user names.
owned_handle open_file(const std::string& path, int flags, mode_t mode = 0666);

// The file at place, never through a link (but one that only the kernel can
// follow, which find_place has let through); a file made there gets mode
// less the umask.
owned_handle open_place(const file_place& place, int flags, mode_t mode = 0666);

// The same for the one-part name in folder, a file the caller names beside
// one that find_place found (a lock file): never through a link.
owned_handle open_in(const owned_handle& folder, const std::string& name, int flags,
                     mode_t mode = 0666);

// The file that name leads to. An open that may create the file (O_CREAT
// without O_EXCL) takes an existing FIFO or regular file in a sticky folder
// that others or the group may write only when it belongs to the effective
// user or the folder's owner, as the kernel's protected_fifos and
// protected_regular do at level 2, whatever those settings are: else
// someone could plant the file that is then written.
owned_handle open_name(const named_file& name, int flags, mode_t mode = 0666);

// Switches a file opened with O_NONBLOCK back to transfers that wait.
std::optional<file_failure> make_blocking(const owned_handle& file);

#endif
