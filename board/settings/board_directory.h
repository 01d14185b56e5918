// Which board directory the layer works on: KXDLL_BOARD when it is set and not
// empty, else $XDG_STATE_HOME/kxdll/board, else $HOME/.local/state/kxdll/board;
// on Windows %LOCALAPPDATA%\kxdll\board.
#ifndef CARDSTAMP_BOARD_SETTINGS_BOARD_DIRECTORY_H
#define CARDSTAMP_BOARD_SETTINGS_BOARD_DIRECTORY_H

#include <string>

// The variables that choose the directory; an empty text stands for an unset
// variable.
struct board_environment {
  std::string kxdll_board;
  std::string xdg_state_home;
  std::string home;  // on Windows, the user's %LOCALAPPDATA% folder
};

// The board directory, and how its first write makes it.
struct board_location {
  std::string directory;  // empty when there is none
  // The default directory is made with its parents. One that KXDLL_BOARD
  // names needs its parent already, so that a mistyped name is not a new,
  // erased board.
  bool make_parents = false;
};

// The board directory for environment, with an empty directory when there
// is none (no KXDLL_BOARD, no usable XDG_STATE_HOME and no home directory).
// As the base directory convention asks, an XDG_STATE_HOME that is not an
// absolute path is ignored.
board_location board_directory(const board_environment& environment);

// The process's environment now. Without HOME the home directory is the
// user's entry in the password database.
board_environment current_board_environment();

#endif
