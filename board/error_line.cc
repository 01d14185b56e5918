#include "board/error_line.h"

#include <cstdio>
#include <string>

#include "text/control_bytes.h"

void write_error_line(std::string_view line) {
  std::string shown = standard_error_is_terminal() ? terminal_safe(line) : std::string(line);
  // Added after terminal_safe, so the line's own end is not treated as a control byte from
  // outside.
  shown += '\n';
  if (written_on_console(shown)) return;
  std::fwrite(shown.data(), 1, shown.size(), stderr);
  std::fflush(stderr);
}
