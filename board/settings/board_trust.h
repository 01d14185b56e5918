// Whether the board in a directory may be used. Whoever may write the board
// directory decides what the library reads and writes through it: the
// EEPROM files, the links among them and a board.txt that sends the writes
// anywhere (cypress_eeprom=/etc/...). So a board directory that others may
// write is refused, and a process running as root refuses a directory or a
// board.txt that belongs to another user who is not root.
#ifndef CARDSTAMP_BOARD_SETTINGS_BOARD_TRUST_H
#define CARDSTAMP_BOARD_SETTINGS_BOARD_TRUST_H

#include <optional>
#include <string>

#include "files/posix_names.h"

// The one line that says why the board in directory is refused to a process
// of effective user id user, or nothing when it may be used. A directory that
// is not there yet passes: the library makes it safe when it writes.
std::optional<std::string> board_refusal(const std::string& directory, uid_t user);

#endif
