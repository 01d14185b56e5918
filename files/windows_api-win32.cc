/*
 * Wraps the system calls for names, errors, handles and ownership. The text conversions each call
 * the system twice, first to measure and then to fill a string of that size. Error translation
 * depends on the calling thread's last error, so it has to follow the failed call directly. The
 * ownership check compares the owner SID of an opened file with the user SID in the process token.
 */
#include <aclapi.h>
#include <io.h>

#include <cerrno>
#include <memory>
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
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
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

HANDLE handle_of(int fd) {
  // The C library keeps the handle as an integer: the cast gives it back.
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));  // NOLINT(performance-no-int-to-ptr)
}

int last_errno() {
  // GetLastError() is read first, since another system call could replace the code.
  errno = errno_for(GetLastError());
  return errno;
}

namespace {

// unique_ptr skips the closer only for null. INVALID_HANDLE_VALUE is not null, so it must be ruled
// out before a handle is wrapped.
struct handle_closer {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using unique_handle = std::unique_ptr<void, handle_closer>;

// The current process's user, as a SID in a buffer of its own.
std::vector<unsigned char> current_user() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  const unique_handle owned(token);
  DWORD size = 0;
  // This call is expected to fail: it only stores the needed size, and size stays 0 if even that
  // is not available.
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<unsigned char> buffer(size);
  // The TOKEN_USER at the start points to a SID further on in the same buffer, so the SID is valid
  // only while the buffer lives.
  if (size == 0 || !GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) return {};
  return buffer;
}

}  // namespace

bool owned_by_current_user(const std::wstring& path) {
  // READ_CONTROL is enough to read the owner. The open-reparse-point flag opens a link itself, and
  // backup semantics are needed to open a directory.
  HANDLE file = CreateFileW(
      path.c_str(), READ_CONTROL, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const unique_handle owned(file);
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                      nullptr, &descriptor) != ERROR_SUCCESS) {
    return false;
  }
  const std::vector<unsigned char> user = current_user();
  const bool same = !user.empty() && owner != nullptr &&
                    EqualSid(owner, reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid);
  // owner points into descriptor, so the descriptor is freed only after the comparison.
  LocalFree(descriptor);
  return same;
}
