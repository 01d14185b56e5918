// What a board backend's outcome says, as the board's tests compare it:
// "done", the line the frame would write, or the silent mark and its cause.
#ifndef CARDSTAMP_TESTS_BOARD_SAID_H
#define CARDSTAMP_TESTS_BOARD_SAID_H

#include <string>

#include "board/backend/board_failure.h"

inline std::string said(const board_outcome& outcome) {
  if (!outcome) return "done";
  if (outcome->is(silence::nothing_there)) return "(silent: nothing there)";
  if (outcome->is(silence::no_answer)) return "(silent: no answer)";
  if (outcome->is(silence::out_of_reach)) return "(silent: out of reach)";
  return outcome->line();
}

#endif
