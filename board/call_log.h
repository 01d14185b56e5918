// The call log that board.txt's log setting asks for: one line a call, the
// operation's name and then its integer arguments in signed decimal, each
// after one blank ("KxBoardReadI2CDEVICE 0 80 0 256 8", "KxBoardShutdown").
#ifndef CARDSTAMP_BOARD_CALL_LOG_H
#define CARDSTAMP_BOARD_CALL_LOG_H

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "board/settings/operation.h"
#include "files/followed_links.h"

// The line for one call, line feed included.
std::string call_log_line(kx_operation operation, std::initializer_list<int32_t> arguments);

// Appends line to the file that name leads to (its lines name it path),
// creating the file when needed, never writable by others; its links are
// followed only where the kernel would (files/followed_links.h), and an
// existing FIFO or regular file in a sticky folder that others or the group
// may write only when it is the user's or the folder owner's
// (files/open_file.h). The log is a witness, not part of the operation: a
// log that cannot be written is left unwritten and the call goes on. The
// line that says why ("PATH: cannot open: REASON", "PATH: cannot write:
// REASON"), when it cannot.
std::optional<std::string> append_call_log(const named_file& name, const std::string& path,
                                           const std::string& line);

#endif
