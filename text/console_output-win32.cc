/*
 * Converts the bytes to UTF-16, puts a CR before each LF, then writes until the console has every
 * unit.
 */
#include <string>

#include "text/console_output.h"
#include "text/console_text.h"

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

std::optional<size_t> write_console(HANDLE console, std::string_view bytes, bool at_end) {
  std::u16string text;
  const size_t taken = append_console_text(bytes, text, at_end);
  std::wstring units;
  units.reserve(text.size() + text.size() / 16);
  for (const char16_t unit : text) {
    if (unit == u'\n') units += L'\r';
    units += static_cast<wchar_t>(unit);
  }
  // A call may write only part, so the next resumes after it; zero written ends the loop, which
  // would otherwise spin.
  for (size_t at = 0; at < units.size();) {
    DWORD written = 0;
    if (!WriteConsoleW(console, units.data() + at, static_cast<DWORD>(units.size() - at), &written,
                       nullptr) ||
        written == 0) {
      return std::nullopt;
    }
    at += written;
  }
  return taken;
}
