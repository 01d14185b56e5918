// What Windows' C library lacks of the POSIX names the house uses. The
// flags that change what an open does are honoured by open_file and
// open_place (files/open_file.h); O_NONBLOCK and O_NOCTTY ask for what
// Windows' opens never do (wait for a FIFO's other end, take a controlling
// terminal).
#ifndef CARDSTAMP_FILES_POSIX_NAMES_WIN32_H
#define CARDSTAMP_FILES_POSIX_NAMES_WIN32_H

#include <fcntl.h>
#include <sys/types.h>

using uid_t = unsigned int;
using gid_t = unsigned int;

#define O_CLOEXEC _O_NOINHERIT
#define O_NONBLOCK 0
#define O_NOCTTY 0
// Windows files have no such bit; the portable checks of sticky folders read
// it as never set (files/file_status.h).
#define S_ISVTX 01000

// Windows has no user id, and no root whose checks would apply.
inline uid_t geteuid() { return static_cast<uid_t>(-1); }

#endif
