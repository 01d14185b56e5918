#include "files/destination.h"
#include "files/windows_api.h"

// Only devices, which find_destination knows by their kind, are written in place.
bool written_in_place(const file_place&) { return false; }

// A file its owner made read-only, or one the user may not write, is not to
// be replaced: the check is that of an open for writing.
std::optional<file_failure> check_writable(const file_place& place) {
  const owned_handle file = open_relative(place.folder.native(), place.name, GENERIC_WRITE,
                                          FILE_OPEN, FILE_NON_DIRECTORY_FILE);
  if (!file.is_open()) return file.failure();
  return std::nullopt;
}

// Windows keeps a file's permissions in its folder's inherited access
// rights, which a replacement made beside it gets too: nothing is handed on.
replacement_options kept_of(const file_status&) { return {}; }
