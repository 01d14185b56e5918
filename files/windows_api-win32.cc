#include <cerrno>
#include <vector>

#include "files/windows_api.h"

std::wstring wide_text(std::string_view text) {
  // The system call treats a source length of 0 as an error, so empty text returns early.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // A null output with size 0 only asks for the length. The source size is explicit, so no
  // terminator is counted: the two bytes C3 A9 give a length of 1.
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string utf8_text(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

int errno_for(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
      return ENOENT;
    case ERROR_SHARING_VIOLATION:
      return sharing_violation;
    case ERROR_LOCK_VIOLATION:
      return lock_violation;
    case ERROR_ACCESS_DENIED:
    case ERROR_CANNOT_MAKE:
    case ERROR_PRIVILEGE_NOT_HELD:
      return EACCES;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_DIR_NOT_EMPTY:
      return ENOTEMPTY;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_CANT_RESOLVE_FILENAME:
      return ELOOP;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    case ERROR_INVALID_PARAMETER:
      return EINVAL;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
      return EPIPE;
    default:
      return EIO;
  }
}

int last_errno() {
  // GetLastError() is read first, since another system call could replace the code.
  errno = errno_for(GetLastError());
  return errno;
}

int errno_for_status(NTSTATUS status) {
  // The one that Windows' own words call "access denied".
  constexpr NTSTATUS file_is_a_directory = static_cast<NTSTATUS>(0xC00000BA);
  if (status == file_is_a_directory) return EISDIR;
  return errno_for(RtlNtStatusToDosError(status));
}

owned_handle open_existing(const std::string& path, ACCESS_MASK access) {
  const HANDLE file = CreateFileW(wide_text(path).c_str(), access, share_all, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return owned_handle(file_failure{last_errno(), {}});
  return owned_handle(file);
}

owned_handle open_relative(HANDLE folder, std::string_view name, ACCESS_MASK access,
                           ULONG disposition, ULONG options, ULONG share) {
  std::wstring wide = name == "." ? std::wstring() : wide_text(name);
  UNICODE_STRING object_name{};
  object_name.Buffer = wide.data();
  object_name.Length = object_name.MaximumLength =
      static_cast<USHORT>(wide.size() * sizeof(wchar_t));
  OBJECT_ATTRIBUTES attributes{};
  InitializeObjectAttributes(&attributes, &object_name, OBJ_CASE_INSENSITIVE, folder, nullptr);
  IO_STATUS_BLOCK io{};
  HANDLE file = INVALID_HANDLE_VALUE;
  const NTSTATUS status =
      NtCreateFile(&file, access | SYNCHRONIZE, &attributes, &io, nullptr, FILE_ATTRIBUTE_NORMAL,
                   share, disposition, options | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
  if (!NT_SUCCESS(status)) {
    errno = errno_for_status(status);
    return owned_handle(file_failure{errno, {}});
  }
  return owned_handle(file);
}

bool same_windows_path(std::string_view first, std::string_view second) {
  std::wstring first_wide = wide_text(first);
  std::wstring second_wide = wide_text(second);
  for (std::wstring* path : {&first_wide, &second_wide}) {
    for (wchar_t& c : *path) {
      if (c == L'/') c = L'\\';
    }
  }
  return CompareStringOrdinal(first_wide.data(), static_cast<int>(first_wide.size()),
                              second_wide.data(), static_cast<int>(second_wide.size()),
                              TRUE) == CSTR_EQUAL;
}

std::optional<std::string> final_path(HANDLE file) {
  std::vector<wchar_t> name(MAX_PATH);
  DWORD length = 0;
  while ((length = GetFinalPathNameByHandleW(file, name.data(), static_cast<DWORD>(name.size()),
                                             FILE_NAME_NORMALIZED)) >= name.size()) {
    name.resize(length + 1);
  }
  if (length == 0) return std::nullopt;
  return utf8_text(std::wstring_view(name.data(), length));
}
