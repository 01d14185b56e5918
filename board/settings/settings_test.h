// A board's settings read as a run reads them, shared by the tests that run
// everywhere and those that run on Linux alone.
#ifndef CARDSTAMP_BOARD_SETTINGS_SETTINGS_TEST_H
#define CARDSTAMP_BOARD_SETTINGS_SETTINGS_TEST_H

#include <optional>
#include <string>

#include "board/settings/settings.h"
#include "board/test_support.h"

// The settings that a run reads in the board directory at path.
inline settings_result settings_in(const std::string& path) {
  board_folder folder(path, false);
  if (std::optional<std::string> refusal = folder.open()) return {std::nullopt, *refusal};
  return load_board_settings(folder);
}

#endif
