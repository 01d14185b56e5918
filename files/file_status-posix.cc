#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/file_status.h"
#include "files/posix_status.h"

namespace {

file_type type_of(mode_t mode) {
  if (S_ISDIR(mode)) return file_type::directory;
  if (S_ISREG(mode)) return file_type::regular;
  if (S_ISCHR(mode)) return file_type::character_device;
  if (S_ISLNK(mode)) return file_type::link;
  if (S_ISFIFO(mode)) return file_type::fifo;
  return file_type::other;
}

}  // namespace

file_status status_from(const struct stat& status) {
  return {.type = type_of(status.st_mode),
          .size = static_cast<uint64_t>(status.st_size),
          .owner = status.st_uid,
          .group = status.st_gid,
          .mode = static_cast<mode_t>(status.st_mode & 07777)};
}

std::optional<file_failure> status_of(const owned_handle& file, file_status& out) {
  struct stat status {};
  if (fstat(file.native(), &status) != 0) return file_failure{errno, {}};
  out = status_from(status);
  return std::nullopt;
}

bool others_may_write(const file_status& folder) {
  return folder.owner != geteuid() || (folder.mode & (S_IWGRP | S_IWOTH)) != 0;
}
