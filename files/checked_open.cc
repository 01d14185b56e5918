/*
 * Reads whole files into strings with a bound: read_small_file opens through open_checked, lets
 * read_to_end gather chunks, and judges the size afterwards.
 */
#include "files/checked_open.h"

#include <cerrno>

#include "files/files.h"

std::optional<file_failure> read_to_end(int fd, std::string& contents, size_t stop_after) {
  contents.clear();
  char chunk[4096];
  // The bound is checked between chunks, so contents may pass it by up to 4096 bytes.
  while (contents.size() <= stop_after) {
    const std::ptrdiff_t got = read_some(fd, chunk);
    if (got < 0) return file_failure{errno, {}, file_step::read};
    if (got == 0) return std::nullopt;
    contents.append(chunk, static_cast<size_t>(got));
  }
  // Passing the bound is no failure here; the caller compares the size.
  return std::nullopt;
}

std::optional<file_failure> read_small_file(const std::string& path, size_t limit,
                                            std::string& contents) {
  const opened_file file = open_checked(path, O_RDONLY, accepted_files::regular);
  if (file.fd < 0) return file.failure;
  // One byte past the limit tells a file that is too large, however large.
  std::optional<file_failure> failure = read_to_end(file.fd, contents, limit);
  close(file.fd);
  if (failure) return failure;
  if (contents.size() > limit) {
    return file_failure{0, "larger than " + std::to_string(limit) + " bytes"};
  }
  return std::nullopt;
}
