// Writing a file whole under a name that others may have prepared: the one
// way the tool's outputs and the board's EEPROM files are written. The
// name's symbolic links are followed as the kernel would let the process
// follow them (followed_links.h); a regular file there is replaced whole
// (replacement.h) and keeps its permission bits (not setuid nor setgid),
// its owner and its group; a character device, or a file of sysfs, which
// cannot be replaced, is written in place.
#ifndef CARDSTAMP_FILES_DESTINATION_H
#define CARDSTAMP_FILES_DESTINATION_H

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "files/file_failure.h"
#include "files/replacement.h"

struct destination {
  std::string path;          // the file the bytes go to, its links followed
  bool exists = false;       // a file is there already
  bool in_place = false;     // a device or a sysfs file: written as it stands
  replacement_options kept;  // what a replaced regular file hands on
};

// Finds where bytes written to path go. Fails, before anything is written,
// where an open for writing would: a link refused by the rule (EACCES), a
// folder (EISDIR), a regular file the effective user may not write (EACCES;
// root writes any); and refuses any other kind of file than a regular file
// or a character device as "not a regular file".
std::optional<file_failure> find_destination(const std::string& path, destination& out);

// Writes bytes to where find_destination found: from the start of a file
// written in place (opened without following a link, blocking or becoming
// the controlling terminal), or as the whole of a replaced file.
std::optional<file_failure> write_destination(const destination& where,
                                              std::span<const uint8_t> bytes);

#endif
