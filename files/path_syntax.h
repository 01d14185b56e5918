// How the system spells paths: what separates the folders of a name, and
// which names do not depend on the working directory.
#ifndef CARDSTAMP_FILES_PATH_SYNTAX_H
#define CARDSTAMP_FILES_PATH_SYNTAX_H

#include <cstddef>
#include <string_view>

// '/' on POSIX systems; '/' and '\' on Windows.
bool is_separator(char c);

// The separator the system itself writes: '/' on POSIX systems, '\' on
// Windows.
char native_separator();

// Whether c may stand in one component of a file name: anything but '/' on
// POSIX systems; on Windows not '\' and '/', nor ':' (a drive or a stream),
// nor *?"<>| and control bytes, which no Windows file name holds.
bool fits_file_name(char c);

// "/x" on POSIX systems; on Windows also "\x", "C:\x" and "C:/x".
bool is_absolute(std::string_view path);

// How much of an absolute path names the root it starts from: "/" on POSIX
// systems; on Windows "\", "C:\", "\\?\C:\" or "\\server\share\". 0 for a
// relative path.
size_t root_length(std::string_view path);

#endif
