#include <algorithm>
#include <cerrno>
#include <vector>

#include "files/files.h"
#include "files/reparse_point.h"
#include "files/replacement.h"
#include "files/windows_api.h"
#include "files/windows_owner.h"

namespace {

file_failure failure(file_step step, int error) { return {error, {}, step}; }

// A new empty file in folder under a fresh temporary name of name, open for
// writing and for its own rename or removal.
owned_handle create_named(const owned_handle& folder, const std::string& name) {
  for (int attempt = 0; attempt < max_temporary_name_tries; ++attempt) {
    const std::string temporary = temporary_name(name);
    if (temporary.empty()) break;
    owned_handle file = open_relative(folder.native(), temporary, GENERIC_WRITE | DELETE,
                                      FILE_CREATE, FILE_NON_DIRECTORY_FILE, 0);
    if (file.is_open() || file.failure().error != EEXIST) return file;
  }
  return owned_handle(file_failure{EEXIST, {}});
}

// Windows refuses a rename over a file that another process holds open
// without sharing its deletion as it refuses one that the user may not
// replace: access denied. An open of the old file for deletion tells the two
// apart, meeting the other process's sharing as a sharing violation.
int why_not_renamed(const owned_handle& folder, const std::string& name, int error) {
  if (error != EACCES) return error;
  const owned_handle old = open_relative(folder.native(), name, DELETE, FILE_OPEN,
                                         FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT);
  return !old.is_open() && old.failure().error == sharing_violation ? sharing_violation : error;
}

// The rename of the open file to name in folder, over what is there.
int rename_over(HANDLE file, const owned_handle& folder, const std::string& name) {
  const std::wstring wide = wide_text(name);
  std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + wide.size() * sizeof(wchar_t));
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  rename->ReplaceIfExists = TRUE;
  rename->RootDirectory = folder.native();
  rename->FileNameLength = static_cast<DWORD>(wide.size() * sizeof(wchar_t));
  std::copy(wide.begin(), wide.end(), rename->FileName);
  IO_STATUS_BLOCK io{};
  // The native call: the system's own takes no folder for a name.
  const NTSTATUS status = NtSetInformationFile(file, &io, rename, static_cast<ULONG>(buffer.size()),
                                               static_cast<FILE_INFORMATION_CLASS>(10));
  return NT_SUCCESS(status) ? 0 : why_not_renamed(folder, name, errno_for_status(status));
}

void remove_open(HANDLE file) {
  FILE_DISPOSITION_INFO remove{TRUE};
  SetFileInformationByHandle(file, FileDispositionInfo, &remove, sizeof remove);
}

}  // namespace

// Windows hands the new file the folder's inherited access rights: the old
// file's mode, owner and group are not taken over.
std::optional<file_failure> replace_file(const file_place& place, std::span<const uint8_t> bytes,
                                         const replacement_options&) {
  const owned_handle file = create_named(place.folder, place.name);
  if (!file.is_open()) return failure(file_step::open, file.failure().error);
  int error = 0;
  if (const std::optional<file_failure> written = write_all(file, bytes)) {
    error = written->error;
  } else if (!FlushFileBuffers(file.native())) {
    error = last_errno();
  }
  if (error != 0) {
    remove_open(file.native());
    return failure(file_step::write, error);
  }
  if (const int rename_error = rename_over(file.native(), place.folder, place.name);
      rename_error != 0) {
    remove_open(file.native());
    return failure(file_step::rename, rename_error);
  }
  return std::nullopt;
}

void remove_stale_temporaries(const file_place& place) {
  const owned_handle listed = open_relative(place.folder.native(), ".", FILE_LIST_DIRECTORY,
                                            FILE_OPEN, FILE_DIRECTORY_FILE);
  if (!listed.is_open()) return;
  std::vector<unsigned char> buffer(size_t{64} * 1024);
  FILE_INFO_BY_HANDLE_CLASS listing = FileIdBothDirectoryRestartInfo;
  while (GetFileInformationByHandleEx(listed.native(), listing, buffer.data(),
                                      static_cast<DWORD>(buffer.size()))) {
    listing = FileIdBothDirectoryInfo;
    for (size_t at = 0;;) {
      const auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(buffer.data() + at);
      const std::string name =
          utf8_text(std::wstring_view(entry->FileName, entry->FileNameLength / sizeof(wchar_t)));
      // A listing holds a reparse point's tag in place of the size of its
      // extended attributes.
      const bool link = (entry->FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
                        reparse_tag_is_link(entry->EaSize);
      if ((entry->FileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && !link &&
          is_temporary_of(name, place.name)) {
        const owned_handle stale =
            open_relative(place.folder.native(), name, DELETE | READ_CONTROL, FILE_OPEN,
                          FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT);
        if (stale.is_open() && owned_by_current_user(stale.native())) remove_open(stale.native());
      }
      if (entry->NextEntryOffset == 0) break;
      at += entry->NextEntryOffset;
    }
  }
}
