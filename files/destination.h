// Writing a file whole under a name that others may have prepared: the one
// way the tool's outputs and the board's EEPROM files are written. The
// name's symbolic links are followed as the kernel would let the process
// follow them (files/followed_links.h); a regular file there is replaced
// whole (replacement.h) and keeps its permission bits (not setuid nor
// setgid), its owner and its group; a character device, or a file of
// sysfs, which cannot be replaced, is written in place.
#ifndef CARDSTAMP_FILES_DESTINATION_H
#define CARDSTAMP_FILES_DESTINATION_H

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "files/file_failure.h"
#include "files/followed_links.h"
#include "files/replacement.h"

struct destination {
  file_place file;           // where the bytes go, its links followed
  bool in_place = false;     // a device or a sysfs file: written as it stands
  replacement_options kept;  // what a replaced regular file hands on
};

// Finds where bytes written to name go. Fails, before anything is written,
// where an open for writing would: a link refused by the rule (EACCES), a
// folder (EISDIR), a regular file the effective user may not write (EACCES;
// root writes any); and refuses any other kind of file than a regular file
// or a character device as "not a regular file". A file made new gets
// new_mode less the umask.
std::optional<file_failure> find_destination(const named_file& name, destination& out,
                                             mode_t new_mode = 0666);

// Writes bytes to where find_destination found: from the start of a file
// written in place (opened without following a link, blocking or becoming
// the controlling terminal), or as the whole of a replaced file.
std::optional<file_failure> write_destination(const destination& where,
                                              std::span<const uint8_t> bytes);

// The system's part of find_destination. First, a name the system keeps
// for itself: on Windows a stream of a file ("x.bin:s"), refused, whose
// bytes no one would see, and a device name (NUL, CON, COM1, ... in every
// folder), found (found set) as a device that the system opens itself and
// that is written in place; nothing on POSIX systems. Then, for a regular
// file or a device that is there: whether it can only be written in place
// (sysfs), whether the user may write it, and what its replacement keeps
// of it.
std::optional<file_failure> system_name(const named_file& name, destination& out, bool& found);
bool written_in_place(const file_place& place);
std::optional<file_failure> check_writable(const file_place& place);
replacement_options kept_of(const file_status& status);

#endif
