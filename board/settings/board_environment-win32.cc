// The Windows side of the board directory: the process's environment, read
// as UTF-16 so that a folder outside ASCII keeps its name.
#include <cstdlib>

#include "board/settings/board_directory.h"
#include "files/windows_api.h"

namespace {

std::string variable(const wchar_t* name) {
  const wchar_t* value = _wgetenv(name);
  return value == nullptr ? std::string() : utf8_text(value);
}

}  // namespace

board_environment current_board_environment() {
  board_environment environment;
  environment.kxdll_board = variable(L"KXDLL_BOARD");
  environment.home = variable(L"LOCALAPPDATA");
  return environment;
}
