/*
 * Passes the path to open(2) unchanged, so errno is open's own.
 */
#include "files/open_file.h"

int open_file(const std::string& path, int flags, int mode) {
  return ::open(path.c_str(), flags, mode);
}
