/*
 * Carries out what find_destination decided: in_place selects between overwriting the opened file
 * and replacing it whole, with the kept attributes handed on.
 */
#include "files/destination.h"

#include <cerrno>

#include "files/checked_open.h"
#include "files/files.h"
#include "files/posix_names.h"

namespace {

std::optional<file_failure> write_in_place(const std::string& path,
                                           std::span<const uint8_t> bytes) {
  // There is no O_TRUNC: bytes are written from the start and nothing is cut off.
  const opened_file file = open_checked(path, O_WRONLY | O_NOFOLLOW | O_NOCTTY,
                                        accepted_files::regular_or_character_device);
  if (file.fd < 0) return file.failure;
  // A write error outranks one from close, which is reported only after a complete write.
  std::optional<file_failure> failure = write_all(file.fd, bytes);
  // A device may report its error only when the file is closed.
  if (close(file.fd) != 0 && !failure) return file_failure{errno, {}, file_step::write};
  return failure;
}

}  // namespace

std::optional<file_failure> write_destination(const destination& where,
                                              std::span<const uint8_t> bytes) {
  if (where.in_place) return write_in_place(where.path, bytes);
  return replace_file(where.path, bytes, where.kept);
}
