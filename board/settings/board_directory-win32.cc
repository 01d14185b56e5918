#include "board/settings/board_directory.h"
#include "files/path_syntax.h"

board_location board_directory(const board_environment& environment) {
  if (!environment.kxdll_board.empty()) {
    return {environment.kxdll_board, false};
  }
  if (environment.home.empty()) {
    return {};
  }
  // %LOCALAPPDATA% is a Windows path: the folders below it are named with its
  // separator, so that the lines that name the board show one kind.
  std::string directory = environment.home;
  if (!is_separator(directory.back())) {
    directory += '\\';
  }
  return {directory + "kxdll\\board", true};
}
