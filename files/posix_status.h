// A POSIX stat as the house's file_status (files/file_status.h). POSIX
// systems only.
#ifndef CARDSTAMP_FILES_POSIX_STATUS_H
#define CARDSTAMP_FILES_POSIX_STATUS_H

#include <sys/stat.h>

#include "files/file_status.h"

file_status status_from(const struct stat& status);

#endif
