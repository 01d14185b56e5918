/*
 * A terminal is told by isatty; declining every line sends write_error_line to stderr.
 */
#include <unistd.h>

#include "board/error_line.h"

bool standard_error_is_terminal() { return isatty(STDERR_FILENO) == 1; }

bool written_on_console(std::string_view) { return false; }
