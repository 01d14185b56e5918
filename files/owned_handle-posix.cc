#include <unistd.h>

#include <cerrno>

#include "files/owned_handle.h"

std::optional<file_failure> owned_handle::close() {
  if (!open_) return std::nullopt;
  open_ = false;
  // Linux has closed the descriptor even when close is interrupted: it is
  // never closed twice.
  if (::close(handle_) != 0 && errno != EINTR) return file_failure{errno, {}, file_step::write};
  return std::nullopt;
}
