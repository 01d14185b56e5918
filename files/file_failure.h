// Why a file could not be opened, read or written: what was tried, and the
// errno it met or a refusal in words. Every failure of files/ is told this
// way, and its reason() is the text after "PATH: cannot read: " or
// "PATH: cannot write: ".
#ifndef CARDSTAMP_FILES_FILE_FAILURE_H
#define CARDSTAMP_FILES_FILE_FAILURE_H

#include <string>

// What was tried: opening (or creating) the file, reading it, writing and
// flushing its bytes, or putting the new file in the old one's place.
enum class file_step { open, read, write, rename };

struct file_failure {
  int error = 0;        // the errno; 0 when refusal says what is wrong
  std::string refusal;  // "not a regular file", "larger than 65536 bytes"
  file_step step = file_step::open;
  bool missing() const;  // no such file
  std::string reason() const;
};

// The refusal of a file of the wrong kind.
inline constexpr const char* not_regular_file = "not a regular file";

#endif
