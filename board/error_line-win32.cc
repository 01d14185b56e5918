#include <windows.h>

#include "board/error_line.h"
#include "text/console_output.h"

bool standard_error_is_terminal() { return is_console(GetStdHandle(STD_ERROR_HANDLE)); }

// A pipe or a file gets the UTF-8 bytes (each line end as CR LF, standard
// error being in text mode), as the tool's standard error does.
bool written_on_console(std::string_view line) {
  const HANDLE standard_error = GetStdHandle(STD_ERROR_HANDLE);
  if (!is_console(standard_error)) return false;
  // A console that takes no more would take nothing written another way.
  write_console(standard_error, line, true);
  return true;
}
