#include <cctype>
#include <string_view>

#include "files/destination.h"
#include "files/windows_api.h"

namespace {

// A colon after the drive ("C:") names a stream of a file: Windows would
// put the bytes beside the file's own, where no one sees them.
bool names_a_stream(std::string_view path) {
  for (const std::string_view prefix : {"\\\\?\\", "\\\\.\\"}) {
    if (path.starts_with(prefix)) path.remove_prefix(prefix.size());
  }
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
    path.remove_prefix(2);
  }
  return path.find(':') != std::string_view::npos;
}

// A name that Windows gives a device in every folder (NUL, CON, COM1, AUX,
// LPT1, with or without an extension), by the system's own rule: its full
// path is \\.\NAME.
bool is_device_name(const std::wstring& name) {
  const DWORD size = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (size == 0) return false;
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(name.c_str(), size, full.data(), nullptr);
  return length > 0 && length < size && std::wstring_view(full).starts_with(L"\\\\.\\");
}

}  // namespace

// A device name is written in place, as a device file is on Linux.
std::optional<file_failure> system_name(const named_file& name, destination& out, bool& found) {
  found = false;
  if (names_a_stream(name.name)) return file_failure{0, "a stream of a file, not a file"};
  if (!is_device_name(wide_text(name.name))) return std::nullopt;
  found = true;
  out.file.name = name.name;
  out.file.path = name.name;
  out.file.status = file_status{.type = file_type::character_device};
  out.file.through_kernel = true;
  out.in_place = true;
  return std::nullopt;
}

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
