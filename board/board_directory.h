// Which board directory the layer works on: KXDLL_BOARD when it is set and not
// empty, else $XDG_STATE_HOME/kxdll/board, else $HOME/.local/state/kxdll/board.
#ifndef CARDSTAMP_BOARD_BOARD_DIRECTORY_H
#define CARDSTAMP_BOARD_BOARD_DIRECTORY_H

#include <string>

// The variables that choose the directory; an empty text stands for an unset
// variable.
struct board_environment {
  std::string kxdll_board;
  std::string xdg_state_home;
  std::string home;
};

// The board directory for environment, or an empty text when there is none
// (no KXDLL_BOARD, no usable XDG_STATE_HOME and no home directory). As the
// base directory convention asks, an XDG_STATE_HOME that is not an absolute
// path is ignored.
std::string board_directory(const board_environment& environment);

// The process's environment now. Without HOME the home directory is the
// user's entry in the password database.
board_environment current_board_environment();

#endif
