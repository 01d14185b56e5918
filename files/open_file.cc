#include "files/open_file.h"

#include <cerrno>

#include "files/file_status.h"
#include "files/posix_names.h"

namespace {

bool planted(const file_place& place) {
  file_status folder;
  if (!place.exists() || status_of(place.folder, folder)) return false;
  const file_status& file = *place.status;
  const bool shared_sticky =
      (folder.mode & S_ISVTX) != 0 && (folder.mode & (S_IWGRP | S_IWOTH)) != 0;
  return shared_sticky && (file.type == file_type::fifo || file.type == file_type::regular) &&
         file.owner != geteuid() && file.owner != folder.owner;
}

}  // namespace

owned_handle open_name(const named_file& name, int flags, mode_t mode) {
  file_place place;
  if (std::optional<file_failure> failure = find_place(name, place)) {
    return owned_handle(std::move(*failure));
  }
  if ((flags & O_CREAT) != 0 && (flags & O_EXCL) == 0 && planted(place)) {
    return owned_handle(file_failure{EACCES, {}});
  }
  return open_place(place, flags, mode);
}
