#include "files/owned_handle.h"
#include "files/windows_api.h"

std::optional<file_failure> owned_handle::close() {
  if (!open_) return std::nullopt;
  open_ = false;
  if (!CloseHandle(handle_)) return file_failure{last_errno(), {}, file_step::write};
  return std::nullopt;
}
