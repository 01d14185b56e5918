// The Windows build's files as its tests find them: in the build's bin
// folder, beside the test itself.
#ifndef CARDSTAMP_TESTS_WINDOWS_BUILT_FILE_H
#define CARDSTAMP_TESTS_WINDOWS_BUILT_FILE_H

#include <windows.h>

#include <filesystem>
#include <string>

// The file name of the build's bin folder (cardstamp.exe, kxdll.dll).
inline std::wstring built_file(const wchar_t* name) {
  std::wstring self(MAX_PATH, L'\0');
  self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
  return (std::filesystem::path(self).parent_path() / name).wstring();
}

#endif
