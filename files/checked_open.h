// Opening a file for its data without ever blocking: a FIFO, a socket or a
// device that is not what the caller can use is refused at once, not waited
// on, and a file meant to be small is read only up to its bound.
#ifndef CARDSTAMP_FILES_CHECKED_OPEN_H
#define CARDSTAMP_FILES_CHECKED_OPEN_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "files/file_failure.h"
#include "files/followed_links.h"
#include "files/owned_handle.h"
#include "files/posix_names.h"

// Which kinds of file a caller takes: a settings file must be a regular
// file; an EEPROM may also be a character device.
enum class accepted_files { regular, regular_or_character_device };

// Opens the file at place with flags (O_RDONLY or O_WRONLY, and extras such
// as O_NOCTTY) and O_NONBLOCK, and checks that it is of an accepted kind: a
// directory fails with EISDIR, any other kind is refused as "not a regular
// file" (and so is a link, which is never followed here). The file taken is
// switched back to blocking transfers.
owned_handle open_checked(const file_place& place, int flags, accepted_files accepted);

// The same for the file that name leads to (files/followed_links.h).
owned_handle open_checked(const named_file& name, int flags, accepted_files accepted);

// Reads file from its current position to its end into contents, or until
// it holds more than stop_after bytes.
std::optional<file_failure> read_to_end(const owned_handle& file, std::string& contents,
                                        size_t stop_after = SIZE_MAX);

// The whole of file, when it holds at most limit bytes.
std::optional<file_failure> read_small_file(const owned_handle& file, size_t limit,
                                            std::string& contents);

#endif
