// The board directory that a first write makes (board/settings/board_directory.h
// says where it is and whether its parents are made with it).
#ifndef CARDSTAMP_BOARD_FILE_BOARD_BOARD_DIRECTORY_MADE_H
#define CARDSTAMP_BOARD_FILE_BOARD_BOARD_DIRECTORY_MADE_H

#include <optional>
#include <string>

#include "files/file_failure.h"

// Makes the board directory (and its missing parents with make_parents),
// never writable by others whatever the umask: nothing when it is a directory
// afterwards, else why not.
std::optional<file_failure> make_board_directory(const std::string& directory, bool make_parents);

#endif
