#include <optional>
#include <tuple>

#include "app/input_guard.h"
#include "files/windows_api.h"

namespace {

// A file's volume serial number and file index, which name it as a device
// and an inode do on POSIX systems.
std::optional<std::tuple<DWORD, DWORD, DWORD>> identity(const std::string& path) {
  const HANDLE opened = CreateFileW(wide_text(path).c_str(), 0, share_all, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return std::nullopt;
  const owned_handle file(opened);
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(file.native(), &information)) return std::nullopt;
  return std::tuple{information.dwVolumeSerialNumber, information.nFileIndexHigh,
                    information.nFileIndexLow};
}

}  // namespace

bool same_file(const std::string& first, const std::string& second) {
  const auto first_identity = identity(first);
  return first_identity && first_identity == identity(second);
}
