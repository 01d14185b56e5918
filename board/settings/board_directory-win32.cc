/*
 * Takes KXDLL_BOARD as given, else kxdll/board below home, else no directory; xdg_state_home plays
 * no part.
 */
#include "board/settings/board_directory.h"
#include "files/files.h"

board_location board_directory(const board_environment& environment) {
  if (!environment.kxdll_board.empty()) {
    return {environment.kxdll_board, false};
  }
  if (environment.home.empty()) {
    return {};
  }
  return {join_path(environment.home, "kxdll/board"), true};
}
