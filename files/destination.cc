#include "files/destination.h"

#include <cerrno>

#include "files/checked_open.h"
#include "files/files.h"
#include "files/posix_names.h"

namespace {

std::optional<file_failure> write_in_place(const file_place& place,
                                           std::span<const uint8_t> bytes) {
  owned_handle file =
      open_checked(place, O_WRONLY | O_NOCTTY, accepted_files::regular_or_character_device);
  if (!file.is_open()) return file.failure();
  std::optional<file_failure> failure = write_all(file, bytes);
  // A device may report its error only when the file is closed.
  std::optional<file_failure> closed = file.close();
  return failure ? failure : closed;
}

}  // namespace

std::optional<file_failure> find_destination(const named_file& name, destination& out,
                                             mode_t new_mode) {
  out = destination{};
  bool found = false;
  if (std::optional<file_failure> failure = system_name(name, out, found)) return failure;
  if (found) return std::nullopt;
  if (std::optional<file_failure> failure = find_place(name, out.file)) return failure;
  out.kept.new_mode = new_mode;
  if (!out.file.exists()) return std::nullopt;
  const file_status& status = *out.file.status;
  if (status.type == file_type::directory) return file_failure{EISDIR, {}};
  if (status.type != file_type::regular && status.type != file_type::character_device) {
    return file_failure{0, not_regular_file};
  }
  out.in_place = status.type == file_type::character_device || written_in_place(out.file);
  if (out.in_place) return std::nullopt;
  // A file its owner made read-only is not to be replaced, as it would not
  // have been opened for writing: the check is that of an open for writing.
  if (std::optional<file_failure> failure = check_writable(out.file)) return failure;
  out.kept = kept_of(status);
  out.kept.new_mode = new_mode;
  return std::nullopt;
}

std::optional<file_failure> write_destination(const destination& where,
                                              std::span<const uint8_t> bytes) {
  if (where.in_place) return write_in_place(where.file, bytes);
  return replace_file(where.file, bytes, where.kept);
}
