// Replacing a file whole: the new bytes go to a new file in the same folder,
// which is flushed to the disk and then renamed over the old one. A kill, a
// full disk or an I/O error at any moment leaves the old file or the new
// one, never a cut one.
//
// The new file is made unnamed (O_TMPFILE), so that a killed run leaves
// nothing behind, and is given its temporary name ".NAME.RANDOM.tmp" only
// just before the rename. Where the file system cannot make unnamed files
// it is created under that name at once (O_EXCL). The random part comes from
// getrandom, so that no one can take the name beforehand; NAME is cut where
// the whole would pass the 255 bytes a file name may have.
#ifndef CARDSTAMP_FILES_REPLACEMENT_H
#define CARDSTAMP_FILES_REPLACEMENT_H

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "files/file_failure.h"
#include "files/posix_names.h"

// What the new file takes over from the one it replaces.
struct replacement_options {
  // Its permission bits, whatever the umask; without them 0666 less the umask.
  std::optional<mode_t> mode;
  // Its owner and group, where the process may give them (root may; others
  // keep their group where they belong to it).
  std::optional<uid_t> owner;
  std::optional<gid_t> group;
};

// Makes path hold exactly bytes. path itself is replaced, not followed. A
// failure says the step (open: the new file could not be made, nothing was
// written) and leaves no temporary file.
std::optional<file_failure> replace_file(const std::string& path, std::span<const uint8_t> bytes,
                                         const replacement_options& options = {});

// Removes the temporary files of path that the effective user owns. Only a
// caller that holds the lock every writer of path takes may call it: under
// that lock, such a file belongs to no writer still running.
void remove_stale_temporaries(const std::string& path);

// A fresh temporary name for path, as replace_file gives its new file;
// empty (errno set) when the system gives no random bytes.
std::string temporary_name(const std::string& path);

// Whether name, a file name in path's folder, is one of path's temporary names.
bool is_temporary_of(std::string_view name, const std::string& path);

// Names are random: a clash means someone made that very name meanwhile.
inline constexpr int max_temporary_name_tries = 8;

#endif
