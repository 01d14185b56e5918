/*
 * Writes the new bytes to a temporary file beside the old one, flushes and closes it, then moves
 * it over the old name. Until that move the old file is untouched, and a failure on the way
 * deletes the temporary. Temporaries that a killed run left are found by listing the folder and
 * matching names.
 */
#include <algorithm>
#include <cerrno>

#include "files/files.h"
#include "files/replacement.h"
#include "files/windows_api.h"

namespace {

file_failure failure(file_step step, int error) { return {error, {}, step}; }

// A new empty file under a fresh temporary name of path, or
// INVALID_HANDLE_VALUE with errno set.
HANDLE create_named(const std::string& path, std::string& name) {
  for (int attempt = 0; attempt < max_temporary_name_tries; ++attempt) {
    name = temporary_name(path);
    // errno is still the one fill_random set.
    if (name.empty()) return INVALID_HANDLE_VALUE;
    const HANDLE file = CreateFileW(wide_text(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    // Only a name already taken is worth another try; other errors return at once with errno set.
    if (file != INVALID_HANDLE_VALUE || last_errno() != EEXIST) return file;
  }
  return INVALID_HANDLE_VALUE;
}

bool write_whole(HANDLE file, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    // WriteFile counts in a DWORD: 5 GiB goes as 4294967295 bytes, then 1073741825.
    const DWORD part = static_cast<DWORD>(std::min<size_t>(bytes.size(), MAXDWORD));
    DWORD put = 0;
    if (!WriteFile(file, bytes.data(), part, &put, nullptr)) {
      last_errno();
      return false;
    }
    // Without progress the loop would ask for the same bytes forever.
    if (put == 0) {
      errno = EIO;
      return false;
    }
    bytes = bytes.subspan(put);
  }
  return true;
}

}  // namespace

// Windows hands the new file the folder's inherited access rights: the old
// file's mode, owner and group are not taken over.
std::optional<file_failure> replace_file(const std::string& path, std::span<const uint8_t> bytes,
                                         const replacement_options&) {
  std::string temporary;
  const HANDLE file = create_named(path, temporary);
  if (file == INVALID_HANDLE_VALUE) return failure(file_step::open, errno);
  bool written = write_whole(file, bytes);
  if (written && !FlushFileBuffers(file)) {
    last_errno();
    written = false;
  }
  // Kept from the failed write or flush, before the clean-up can change errno.
  const int error = errno;
  // CloseHandle stands first so that it runs after a failed write too: the file was opened without
  // sharing, so it can be neither deleted nor moved while the handle is open.
  if (!CloseHandle(file) || !written) {
    DeleteFileW(wide_text(temporary).c_str());
    return failure(file_step::write, written ? last_errno() : error);
  }
  if (!MoveFileExW(wide_text(temporary).c_str(), wide_text(path).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    // Read before DeleteFileW can replace the last error.
    const int rename_error = last_errno();
    DeleteFileW(wide_text(temporary).c_str());
    return failure(file_step::rename, rename_error);
  }
  return std::nullopt;
}

void remove_stale_temporaries(const std::string& path) {
  const std::string directory = parent_directory(path);
  WIN32_FIND_DATAW entry{};
  const HANDLE entries = FindFirstFileW(wide_text(join_path(directory, "*")).c_str(), &entry);
  if (entries == INVALID_HANDLE_VALUE) return;
  // FindFirstFileW has already filled entry, so the body runs before the next one is fetched.
  do {
    const std::wstring name = wide_text(join_path(directory, utf8_text(entry.cFileName)));
    // Folders and links are passed over, and the owner is looked up only for names that match.
    if ((entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 &&
        is_temporary_of(utf8_text(entry.cFileName), path) && owned_by_current_user(name)) {
      DeleteFileW(name.c_str());
    }
  } while (FindNextFileW(entries, &entry));
  FindClose(entries);
}
