/*
 * Applies the common trust rule to board.txt, named as the board's settings.
 */
#include "board/settings/board_trust.h"

#include "board/backend/board_folder.h"

std::optional<std::string> settings_refusal(const std::string& path, const file_status& status) {
  return trust_refusal_of(path, "the board's settings", status);
}
