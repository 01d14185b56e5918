#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <string_view>

#include "files/destination.h"
#include "files/followed_links.h"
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

// Windows keeps a file's permissions in its folder's inherited access
// rights, which a replacement made beside it gets too: nothing is handed on.
// A device name is written in place, as a device file is on Linux.
std::optional<file_failure> find_destination(const std::string& path, destination& out) {
  if (names_a_stream(path)) return file_failure{0, "a stream of a file, not a file"};
  if (is_device_name(wide_text(path))) {
    out = destination{path, true, true, {}};
    return std::nullopt;
  }
  final_name name;
  if (std::optional<file_failure> failure = follow_links(path, name)) return failure;
  out = destination{};
  out.path = name.path;
  out.exists = name.exists();
  if (!out.exists) return std::nullopt;
  const unsigned type = name.status.st_mode & _S_IFMT;
  if (type == _S_IFDIR) return file_failure{EISDIR, {}};
  if (type != _S_IFREG && type != _S_IFCHR) return file_failure{0, not_regular_file};
  out.in_place = type == _S_IFCHR;
  if (out.in_place) return std::nullopt;
  // A file its owner made read-only, or one the user may not write, is not
  // to be replaced: the check is that of an open for writing.
  const HANDLE file = CreateFileW(wide_text(out.path).c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return file_failure{last_errno(), {}};
  CloseHandle(file);
  return std::nullopt;
}
