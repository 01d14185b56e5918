#include "files/checked_open.h"

#include <cerrno>

#include "files/file_status.h"
#include "files/files.h"
#include "files/open_file.h"

namespace {

bool accepts(accepted_files accepted, file_type type) {
  return type == file_type::regular || (accepted == accepted_files::regular_or_character_device &&
                                        type == file_type::character_device);
}

owned_handle refused(file_failure failure) { return owned_handle(std::move(failure)); }

}  // namespace

owned_handle open_checked(const file_place& place, int flags, accepted_files accepted) {
  owned_handle file = open_place(place, flags | O_NONBLOCK);
  if (!file.is_open()) {
    const file_failure& failure = file.failure();
    // A link (met as ELOOP), and a FIFO without a reader or a socket, which
    // fail an open for writing with ENXIO: both of the wrong kind.
    if (failure.error == ELOOP ||
        (failure.error == ENXIO && place.exists() && !accepts(accepted, place.status->type))) {
      return refused({0, not_regular_file});
    }
    return file;
  }
  file_status status;
  if (std::optional<file_failure> failure = status_of(file, status)) return refused(*failure);
  if (status.type == file_type::directory) return refused({EISDIR, {}});
  if (!accepts(accepted, status.type)) return refused({0, not_regular_file});
  // Transfers with a device wait for it as usual; only the open must not.
  if (std::optional<file_failure> failure = make_blocking(file)) return refused(*failure);
  return file;
}

owned_handle open_checked(const named_file& name, int flags, accepted_files accepted) {
  file_place place;
  if (std::optional<file_failure> failure = find_place(name, place)) return refused(*failure);
  return open_checked(place, flags, accepted);
}

std::optional<file_failure> read_to_end(const owned_handle& file, std::string& contents,
                                        size_t stop_after) {
  contents.clear();
  char chunk[4096];
  while (contents.size() <= stop_after) {
    const std::ptrdiff_t got = read_some(file, chunk);
    if (got < 0) return file_failure{errno, {}, file_step::read};
    if (got == 0) return std::nullopt;
    contents.append(chunk, static_cast<size_t>(got));
  }
  return std::nullopt;
}

std::optional<file_failure> read_small_file(const owned_handle& file, size_t limit,
                                            std::string& contents) {
  // One byte past the limit tells a file that is too large, however large.
  if (std::optional<file_failure> failure = read_to_end(file, contents, limit)) return failure;
  if (contents.size() > limit) {
    return file_failure{0, "larger than " + std::to_string(limit) + " bytes"};
  }
  return std::nullopt;
}
