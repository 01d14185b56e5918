// The system's part of file_lock (files/file_lock.h): the lock of the lock
// file tried, each system by its own means.
#ifndef CARDSTAMP_FILES_LOCK_CALLS_H
#define CARDSTAMP_FILES_LOCK_CALLS_H

#include "files/owned_handle.h"

// Tries once to take the exclusive lock of file: 0 when it is held now,
// EWOULDBLOCK while another holds it, or another errno.
int try_exclusive_lock(const owned_handle& file);

#endif
