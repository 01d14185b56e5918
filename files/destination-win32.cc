#include <sys/stat.h>

#include <cerrno>

#include "files/destination.h"
#include "files/followed_links.h"
#include "files/windows_api.h"

// Windows keeps a file's permissions in its folder's inherited access
// rights, which a replacement made beside it gets too: nothing is handed on.
std::optional<file_failure> find_destination(const std::string& path, destination& out) {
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
