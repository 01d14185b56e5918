// The system's part of file_lock (files/file_lock.h): the lock file opened
// and its lock tried, each system by its own means.
#ifndef CARDSTAMP_FILES_LOCK_CALLS_H
#define CARDSTAMP_FILES_LOCK_CALLS_H

#include <string>

// The lock file at name, made empty where it is missing and never through a
// link: its descriptor, or -1 with errno set.
int open_lock_file(const std::string& name);

// Tries once to take the exclusive lock of fd: 0 when it is held now,
// EWOULDBLOCK while another holds it, or another errno.
int try_exclusive_lock(int fd);

#endif
