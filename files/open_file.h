// Opening a file by its name for a descriptor: names are UTF-8 on every
// system (on Windows they are opened with the wide API, as binary files).
#ifndef CARDSTAMP_FILES_OPEN_FILE_H
#define CARDSTAMP_FILES_OPEN_FILE_H

#include <string>

#include "files/posix_names.h"

// open(2): the descriptor, or -1 with errno set.
int open_file(const std::string& path, int flags, int mode = 0666);

#endif
