// Replacing a file whole: the new bytes go to a temporary file beside it,
// ".NAME.PID.N.tmp", which is flushed to the disk and then renamed over it.
// A kill, a full disk or an I/O error at any moment leaves the old file or
// the new one, never a cut one, and a failed replacement removes its
// temporary file.
#ifndef CARDSTAMP_FILES_REPLACEMENT_H
#define CARDSTAMP_FILES_REPLACEMENT_H

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// Where a replacement stopped: before the first byte was written (the
// temporary file could not be made), while writing and flushing it, or at
// the rename.
enum class replacement_step { create, write, rename };

struct replacement_failure {
  replacement_step step;
  int error;  // the errno of the call that failed
};

// Makes path hold exactly bytes. The new file gets mode exactly (the umask
// does not apply: a copy keeps its original's bits), or without one the usual
// 0666 less the umask. First
// removes the temporary files of path that processes no longer running left
// behind. path itself is replaced, not followed: callers that want a
// symbolic link's target resolve it first.
std::optional<replacement_failure> replace_file(const std::string& path,
                                                std::span<const uint8_t> bytes,
                                                std::optional<mode_t> mode = std::nullopt);

// Removes the ".NAME.PID.N.tmp" files beside path whose process PID no
// longer exists. Those of running processes, this one included, stay.
void remove_stale_temporaries(const std::string& path);

// The temporary name that replace_file uses for path in this process, with
// serial number serial (exposed for the tests that plant stale ones).
std::string temporary_name(const std::string& path, long pid, unsigned serial);

#endif
