// Small file helpers shared by the board library and the tool: paths,
// directories and positioned reads and writes. Every helper retries
// interrupted calls and returns its failure as a file_failure, never by
// printing.
#ifndef CARDSTAMP_FILES_FILES_H
#define CARDSTAMP_FILES_FILES_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "files/file_failure.h"
#include "files/followed_links.h"
#include "files/owned_handle.h"
#include "files/posix_names.h"

// path taken from directory: an absolute path (or an empty directory) leaves
// path as it is. The one place a folder's name and a name in it are joined,
// as the system writes a name (native_path): on Windows "C:\board" and
// "i2c/50.bin" are "C:\board\i2c\50.bin". The directory stays as given.
std::string join_path(std::string_view directory, std::string_view path);

// path with each separator the one the system writes (path_syntax.h):
// unchanged on POSIX systems, '/' as '\' on Windows.
std::string native_path(std::string_view path);

// The directory part of path: "." when it has none, "/" for a file in the root.
std::string parent_directory(std::string_view path);

// The last component of path.
std::string base_name(std::string_view path);

// mkdir: creates the folder name with mode (less the umask), its parent
// being there. Nothing when name is a directory afterwards, made now or
// before; else the failure of the open step (ENOTDIR where something else
// is there).
std::optional<file_failure> make_directory(const named_file& name, mode_t mode);

// mkdir -p: make_directory for name and each of its missing parents.
std::optional<file_failure> make_directories(const named_file& name, mode_t mode);

// Reads from offset until buffer is full or the file ends, counting the bytes
// read in got.
std::optional<file_failure> read_at(const owned_handle& file, std::span<uint8_t> buffer,
                                    uint64_t offset, size_t& got);

// Writes all of data at offset; a write that makes no progress fails with EIO.
std::optional<file_failure> write_at(const owned_handle& file, std::span<const uint8_t> data,
                                     uint64_t offset);

// Writes all of data from the file's position on, as write_at does.
std::optional<file_failure> write_all(const owned_handle& file, std::span<const uint8_t> data);

// One read or write from or at the file's position, retried when
// interrupted: the bytes moved, or -1 with errno set.
std::ptrdiff_t read_some(const owned_handle& file, std::span<char> buffer);
std::ptrdiff_t write_some(const owned_handle& file, std::string_view data);

#endif
