// The system's part of file_lock (files/file_lock.h): the lock file opened
// and its lock tried, each system by its own means.
#ifndef CARDSTAMP_FILES_LOCK_CALLS_H
#define CARDSTAMP_FILES_LOCK_CALLS_H

#include <string>

#include "files/owned_handle.h"

// The lock file name in folder, made empty where it is missing (never
// writable by others) and never through a link.
owned_handle open_lock_file(const owned_handle& folder, const std::string& name);

// Tries once to take the exclusive lock of file: 0 when it is held now,
// EWOULDBLOCK while another holds it, or another errno.
int try_exclusive_lock(const owned_handle& file);

#endif
