// What the Windows files of the house share: UTF-8 names as the wide names
// the system takes, the system's errors as errno values, and whether the
// current user owns a file. Only Windows builds include it.
#ifndef CARDSTAMP_FILES_WINDOWS_API_H
#define CARDSTAMP_FILES_WINDOWS_API_H

#include <windows.h>

#include <string>
#include <string_view>

// UTF-8 to UTF-16 and back; bytes that are no UTF-8 become U+FFFD.
std::wstring wide_text(std::string_view text);
std::string utf8_text(std::wstring_view text);

// The errno for a Windows error code (GetLastError()), EIO for one without.
int errno_for(DWORD error);

// errno_for(GetLastError()), also stored in errno.
int last_errno();

// The system's handle of a C library descriptor.
HANDLE handle_of(int fd);

// Whether the file or link (not followed) at path belongs to the current user.
bool owned_by_current_user(const std::wstring& path);

#endif
