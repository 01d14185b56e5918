#include "files/file_status.h"
#include "files/reparse_point.h"
#include "files/windows_api.h"

namespace {

file_type type_of(HANDLE file, const FILE_BASIC_INFO& basic, const FILE_STANDARD_INFO& standard) {
  if (is_link(file, basic.FileAttributes)) return file_type::link;
  if (standard.Directory) return file_type::directory;
  switch (GetFileType(file)) {
    case FILE_TYPE_DISK:
      return file_type::regular;
    case FILE_TYPE_CHAR:
      return file_type::character_device;
    case FILE_TYPE_PIPE:
      return file_type::fifo;
    default:
      return file_type::other;
  }
}

}  // namespace

std::optional<file_failure> status_of(const owned_handle& file, file_status& out) {
  FILE_BASIC_INFO basic{};
  FILE_STANDARD_INFO standard{};
  const HANDLE handle = file.native();
  // Devices (NUL, a console) have no file information: only their type.
  if (GetFileType(handle) == FILE_TYPE_DISK &&
      (!GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic) ||
       !GetFileInformationByHandleEx(handle, FileStandardInfo, &standard, sizeof standard))) {
    return file_failure{last_errno(), {}};
  }
  out = {};
  out.type = type_of(handle, basic, standard);
  out.size = static_cast<uint64_t>(standard.EndOfFile.QuadPart);
  return std::nullopt;
}

// Windows keeps who may write a folder in its access rights, which the
// house leaves to the operator.
bool others_may_write(const file_status&) { return false; }
