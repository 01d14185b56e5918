#include <optional>
#include <tuple>

#include "app/input_guard.h"
#include "files/windows_api.h"

namespace {

// A file's volume serial number and file index, which name it as a device
// and an inode do on POSIX systems.
std::optional<std::tuple<DWORD, DWORD, DWORD>> identity(const std::string& path) {
  const owned_handle file = open_existing(path, 0);
  if (!file.is_open()) return std::nullopt;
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
