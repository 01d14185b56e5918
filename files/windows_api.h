// What the Windows files of the house share: UTF-8 names as the wide names
// the system takes, the system's errors as errno values, and names opened
// by their path or from an open folder (NtCreateFile's root directory).
// Only Windows builds include it.
#ifndef CARDSTAMP_FILES_WINDOWS_API_H
#define CARDSTAMP_FILES_WINDOWS_API_H

#include <windows.h>
#include <winternl.h>

#include <optional>
#include <string>
#include <string_view>

#include "files/owned_handle.h"

// UTF-8 to UTF-16 and back; bytes that are no UTF-8 become U+FFFD.
std::wstring wide_text(std::string_view text);
std::string utf8_text(std::wstring_view text);

// Windows' own reasons that no errno names, told in errno's place: a file
// that another process holds open without sharing it, and one of which
// another process has locked the range a transfer needs. error_text words
// them as Windows does, so that an operator closes the other program
// instead of checking permissions.
inline constexpr int sharing_violation = 0x10000 + ERROR_SHARING_VIOLATION;
inline constexpr int lock_violation = 0x10000 + ERROR_LOCK_VIOLATION;

// The errno for a Windows error code (GetLastError()), EIO for one without.
int errno_for(DWORD error);

// errno_for(GetLastError()), also stored in errno.
int last_errno();

// The errno for what a native call returned.
int errno_for_status(NTSTATUS status);

// Every sharing but deletion's: what a folder held open to work in allows.
inline constexpr ULONG share_all_but_delete = FILE_SHARE_READ | FILE_SHARE_WRITE;
inline constexpr ULONG share_all = share_all_but_delete | FILE_SHARE_DELETE;

// CreateFileW of the file or folder at path, which is there, its links
// followed by the system, with access; its failure as an errno.
owned_handle open_existing(const std::string& path, ACCESS_MASK access);

// NtCreateFile of the one-part name relative to folder ("" or "." for
// folder itself), for synchronous transfers, with access (SYNCHRONIZE
// added), disposition (FILE_OPEN, FILE_CREATE, FILE_OPEN_IF) and options
// (FILE_DIRECTORY_FILE, FILE_OPEN_REPARSE_POINT, ...); its failure as an
// errno.
owned_handle open_relative(HANDLE folder, std::string_view name, ACCESS_MASK access,
                           ULONG disposition, ULONG options, ULONG share = share_all);

// The path of an open file, its links followed ("\\?\C:\..."), or nothing.
std::optional<std::string> final_path(HANDLE file);

// Whether two paths are one as Windows compares names: '/' as '\', and
// letters of either case.
bool same_windows_path(std::string_view first, std::string_view second);

#endif
