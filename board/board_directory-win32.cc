/*
 * Picks the board directory on Windows: KXDLL_BOARD as it stands, else kxdll\board below
 * LOCALAPPDATA, which travels in the home field, else none.
 */
#include <cstdlib>

#include "board/board_directory.h"
#include "files/files.h"
#include "files/windows_api.h"

namespace {

// Reads the wide variable and converts it, so the paths are UTF-8.
std::string variable(const wchar_t* name) {
  const wchar_t* value = _wgetenv(name);
  return value == nullptr ? std::string() : utf8_text(value);
}

}  // namespace

board_location board_directory(const board_environment& environment) {
  if (!environment.kxdll_board.empty()) {
    return {environment.kxdll_board, false};
  }
  if (!environment.home.empty()) {
    return {join_path(environment.home, "kxdll\\board"), true};
  }
  return {};
}

board_environment current_board_environment() {
  board_environment environment;
  environment.kxdll_board = variable(L"KXDLL_BOARD");
  environment.home = variable(L"LOCALAPPDATA");
  return environment;
}
