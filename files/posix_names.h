// The POSIX names the house uses beyond the C and C++ libraries: the system's
// own on POSIX systems, and on Windows the few the C library lacks
// (files/posix_names-win32.h).
#ifndef CARDSTAMP_FILES_POSIX_NAMES_H
#define CARDSTAMP_FILES_POSIX_NAMES_H

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#ifdef _WIN32
#include "files/posix_names-win32.h"
#endif

#endif
