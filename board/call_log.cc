/*
 * Builds a log line by putting a blank before each argument, so none trails.
 */
#include "board/call_log.h"

std::string call_log_line(kx_operation operation, std::initializer_list<int32_t> arguments) {
  std::string line(kx_operation_name(operation));
  for (const int32_t argument : arguments) {
    line += ' ';
    line += std::to_string(argument);
  }
  line += '\n';
  return line;
}
