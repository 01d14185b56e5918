// board.txt is trusted as the board directory is (board/backend/board_folder.h):
// its settings send the writes anywhere (cypress_eeprom=/etc/...).
#ifndef CARDSTAMP_BOARD_SETTINGS_BOARD_TRUST_H
#define CARDSTAMP_BOARD_SETTINGS_BOARD_TRUST_H

#include <optional>
#include <string>

#include "files/file_status.h"

// The line that refuses the board's settings file at path with status: one
// that others may write, or that belongs to another user who is not root.
std::optional<std::string> settings_refusal(const std::string& path, const file_status& status);

#endif
