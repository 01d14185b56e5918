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
#include "files/posix_names.h"

// Which kinds of file a caller takes: a settings file must be a regular
// file; an EEPROM may also be a character device.
enum class accepted_files { regular, regular_or_character_device };

struct opened_file {
  int fd = -1;  // open when >= 0; the caller closes it
  file_failure failure;
};

// Opens path with flags (O_RDONLY or O_WRONLY, and extras such as O_NOFOLLOW)
// and O_NONBLOCK, and checks that it is of an accepted kind: a directory
// fails with EISDIR, any other kind is refused as "not a regular file" (and
// so is a link under O_NOFOLLOW). The file taken is switched back to
// blocking transfers. A relative path is taken from the open folder
// directory (AT_FDCWD: the working directory).
opened_file open_checked(const std::string& path, int flags, accepted_files accepted,
                         int directory = AT_FDCWD);

// The whole of the regular file at path, when it holds at most limit bytes.
std::optional<file_failure> read_small_file(const std::string& path, size_t limit,
                                            std::string& contents);

// Reads fd from its current position to its end into contents, or until it
// holds more than stop_after bytes.
std::optional<file_failure> read_to_end(int fd, std::string& contents,
                                        size_t stop_after = SIZE_MAX);

#endif
