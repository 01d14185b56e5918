#include <cerrno>
#include <vector>

#include "files/followed_links.h"
#include "files/windows_api.h"

namespace {

// The name the link at path leads to, once the system has followed it, or
// nothing when its target is missing or cannot be reached.
std::optional<std::wstring> followed_name(const std::wstring& path) {
  const HANDLE file =
      CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::vector<wchar_t> name(MAX_PATH);
  DWORD length = 0;
  while ((length = GetFinalPathNameByHandleW(file, name.data(), static_cast<DWORD>(name.size()),
                                             FILE_NAME_NORMALIZED)) >= name.size()) {
    name.resize(length + 1);
  }
  CloseHandle(file);
  if (length == 0) return std::nullopt;
  return std::wstring(name.data(), length);
}

}  // namespace

// Windows has no sticky folders: the intent of the rule, that a link which
// someone else planted is not followed, stays as "only the user's own links
// (symbolic links and junctions) are followed". The system follows a
// followed link's whole chain at once.
std::optional<file_failure> follow_links(const std::string& path, final_name& out) {
  out.path = path;
  out.status = {};
  const std::wstring name = wide_text(path);
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const int error = last_errno();
    if (error == ENOENT) return std::nullopt;
    return file_failure{error, {}};
  }
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    if (!owned_by_current_user(name)) return file_failure{EACCES, {}};
    const std::optional<std::wstring> target = followed_name(name);
    // A link to nothing yet cannot say where its file would go.
    if (!target) return file_failure{ENOENT, {}};
    out.path = utf8_text(*target);
  }
  struct _stat64 status {};
  if (_wstat64(wide_text(out.path).c_str(), &status) != 0) return file_failure{errno, {}};
  out.status.st_mode = status.st_mode;
  out.status.st_size = static_cast<off_t>(status.st_size);
  return std::nullopt;
}
