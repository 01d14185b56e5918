/*
 * Chooses the board directory by trying the override, the XDG state directory and the home
 * directory in turn; only the two defaults ask for their parents to be made.
 */
#include "board/settings/board_directory.h"
#include "files/files.h"

board_location board_directory(const board_environment& environment) {
  if (!environment.kxdll_board.empty()) {
    return {environment.kxdll_board, false};
  }
  // The slash test turns down an empty value as well as a relative one.
  if (environment.xdg_state_home.starts_with('/')) {
    return {join_path(environment.xdg_state_home, "kxdll/board"), true};
  }
  if (!environment.home.empty()) {
    return {join_path(environment.home, ".local/state/kxdll/board"), true};
  }
  return {};
}
