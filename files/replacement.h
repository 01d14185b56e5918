// Replacing a file whole: the new bytes go to a new file in the same folder,
// which is flushed to the disk and then renamed over the old one. A kill, a
// full disk or an I/O error at any moment leaves the old file or the new
// one, never a cut one. Every step goes from the folder that find_place
// opened (files/followed_links.h), so the new file lands where the old one
// was found.
//
// The new file is made unnamed (O_TMPFILE), so that a killed run leaves
// nothing behind, and is given its temporary name ".NAME.RANDOM.tmp" only
// just before the rename. Where the file system cannot make unnamed files
// it is created under that name at once (O_EXCL). The random part comes from
// getrandom, so that no one can take the name beforehand; a NAME too long
// for the 255 bytes of a name is fitted (files/fitted_name.h).
#ifndef CARDSTAMP_FILES_REPLACEMENT_H
#define CARDSTAMP_FILES_REPLACEMENT_H

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "files/file_failure.h"
#include "files/followed_links.h"
#include "files/posix_names.h"

// What the new file takes over from the one it replaces.
struct replacement_options {
  // Its permission bits, whatever the umask.
  std::optional<mode_t> mode;
  // Its owner and group, where the process may give them (root may; others
  // keep their group where they belong to it).
  std::optional<uid_t> owner;
  std::optional<gid_t> group;
  // Without mode, these bits less the umask.
  mode_t new_mode = 0666;
};

// Makes the file at place hold exactly bytes. The file itself is replaced,
// not followed. A failure says the step (open: the new file could not be
// made, nothing was written) and leaves no temporary file.
std::optional<file_failure> replace_file(const file_place& place, std::span<const uint8_t> bytes,
                                         const replacement_options& options = {});

// Removes the temporary files of the file at place that the effective user
// owns. Only a caller that holds the lock every writer of the file takes
// may call it: under that lock, such a file belongs to no writer still
// running.
void remove_stale_temporaries(const file_place& place);

// A fresh temporary name for the file name, in its folder, as replace_file
// gives its new file; empty (errno set) when the system gives no random bytes.
std::string temporary_name(std::string_view name);

// Whether entry, a name in the same folder, is one of name's temporary names.
bool is_temporary_of(std::string_view entry, std::string_view name);

// Names are random: a clash means someone made that very name meanwhile.
inline constexpr int max_temporary_name_tries = 8;

#endif
