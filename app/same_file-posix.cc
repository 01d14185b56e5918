/*
 * True when stat, which follows symbolic links, finds both paths with equal device and inode
 * numbers; false when either call fails.
 */
#include <sys/stat.h>

#include "app/input_guard.h"

bool same_file(const std::string& first, const std::string& second) {
  struct stat first_status {};
  struct stat second_status {};
  return stat(first.c_str(), &first_status) == 0 && stat(second.c_str(), &second_status) == 0 &&
         first_status.st_dev == second_status.st_dev && first_status.st_ino == second_status.st_ino;
}
