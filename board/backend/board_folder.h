// The board directory of one run, opened once. Whoever may write the board
// directory decides what the library reads and writes through it: the
// EEPROM files, the links among them and a board.txt that sends the writes
// anywhere (cypress_eeprom=/etc/...). So the directory is opened as a
// handle at the start of the run, its path's links followed by the kernel's
// rule (files/followed_links.h), and checked on that handle: refused when
// others may write it, or when it belongs to another user who is not root.
// Every name in it is then found from that handle, never from its path
// again, so that no one can swap it between the check and the writes. A
// directory that is not there yet is made by the first EEPROM write, never
// writable by others, and checked as soon as it is made.
#ifndef CARDSTAMP_BOARD_BACKEND_BOARD_FOLDER_H
#define CARDSTAMP_BOARD_BACKEND_BOARD_FOLDER_H

#include <optional>
#include <string>
#include <string_view>

#include "board/backend/board_failure.h"
#include "files/file_status.h"
#include "files/followed_links.h"
#include "files/owned_handle.h"

class board_folder {
 public:
  // The board directory at path ("" for none), which its first write makes,
  // with its parents when make_parents. The names of the run point at it:
  // it is never copied or moved.
  board_folder(std::string path, bool make_parents);
  board_folder(const board_folder&) = delete;
  board_folder& operator=(const board_folder&) = delete;

  // At the start of a run: opens the directory where it is there, and
  // checks who may write it. The line that refuses it ("BOARD: cannot
  // open: REASON", "BOARD: refused as the board directory: ..."); nothing
  // when it may be used or is not there yet.
  std::optional<std::string> open();

  // Makes the directory where it is not there yet, and opens and checks it
  // as open() does: the first EEPROM write's step.
  board_outcome make();

  bool exists() const { return handle_.is_open(); }
  const std::string& path() const { return path_; }

  // How the library's lines name name: BOARD/NAME, or NAME when absolute.
  std::string shown(std::string_view name) const;

  // name as the board finds it: a relative one from the open directory
  // (missing while the directory is not there), its links also followed
  // only by the user's or root's in folders that others write; an
  // absolute one, outside the board, as any path.
  named_file file(std::string_view name) const;

 private:
  std::string path_;
  bool make_parents_;
  owned_handle handle_;  // holds why it is not open: ENOENT until it is there
};

// What every refusal of the board's trust ends with.
inline constexpr std::string_view trust_advice =
    "; use a directory of your own (to share a board with a group: chown root:GROUP and chmod "
    "2770)";

// "PATH: refused as WHAT: REASON" and the advice.
std::string trust_refusal(std::string_view path, std::string_view what, std::string_view reason);

// Why the board refuses a directory or file of it with status because of
// who may write it ("others may write it"), or because of its owner, who
// is another user and not root ("it belongs to user UID, not to you or
// root"); nothing when it may be used. Windows keeps both in access rights,
// which the library does not read: there nothing is refused.
std::optional<std::string> writers_refusal(const file_status& status);
std::optional<std::string> owner_refusal(const file_status& status);

// The line that refuses path as what for its status, when writers_refusal or
// owner_refusal refuses it; nothing when it may be used.
std::optional<std::string> trust_refusal_of(std::string_view path, std::string_view what,
                                            const file_status& status);

#endif
