// What Windows itself reads of cardstamp.exe and kxdll.dll, with its own
// readers: the version resource Explorer's properties show
// (GetFileVersionInfoW), and the program's manifest (the RT_MANIFEST
// resource that Windows reads when it starts the program).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/windows/built_file.h"

namespace {

// A text of the file's version resource (US English, Unicode), or "" when
// there is none.
std::wstring version_text(const std::wstring& file, const wchar_t* name) {
  const DWORD size = GetFileVersionInfoSizeW(file.c_str(), nullptr);
  std::vector<unsigned char> data(size);
  if (size == 0 || !GetFileVersionInfoW(file.c_str(), 0, size, data.data())) return L"";
  void* value = nullptr;
  UINT length = 0;
  const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  if (!VerQueryValueW(data.data(), query.c_str(), &value, &length) || length == 0) return L"";
  return {static_cast<const wchar_t*>(value), length - 1};
}

TEST(VersionResource, NamesTheProductAndItsVersion) {
  for (const wchar_t* file : {L"cardstamp.exe", L"kxdll.dll"}) {
    EXPECT_EQ(version_text(built_file(file), L"ProductName"), L"cardstamp") << file;
    EXPECT_EQ(version_text(built_file(file), L"FileVersion"), L"" CARDSTAMP_VERSION) << file;
    EXPECT_EQ(version_text(built_file(file), L"OriginalFilename"), file) << file;
  }
}

TEST(Manifest, LetsLongPathsAndTheSupportedWindowsVersionsThrough) {
  const HMODULE exe = LoadLibraryExW(built_file(L"cardstamp.exe").c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(exe, nullptr);
  const HRSRC found = FindResourceW(exe, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  ASSERT_NE(found, nullptr) << "no manifest";
  const char* text = static_cast<const char*>(LockResource(LoadResource(exe, found)));
  const std::string manifest(text, SizeofResource(exe, found));
  EXPECT_NE(manifest.find("<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/"
                          "WindowsSettings\">true</longPathAware>"),
            std::string::npos);
  EXPECT_NE(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"), std::string::npos);
  EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
  FreeLibrary(exe);
}

}  // namespace
