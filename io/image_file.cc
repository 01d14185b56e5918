#include "io/image_file.h"

#include <algorithm>
#include <cerrno>
#include <iostream>

#include "files/error_text.h"
#include "files/files.h"
#include "files/open_file.h"
#include "text/outside_text.h"

namespace {

// Read in turn, not by offset, so that a pipe (a shell's <(...)) serves too.
// Errno when a read failed, else 0.
int read_into(int fd, std::span<uint8_t> image) {
  const std::span<char> bytes(reinterpret_cast<char*>(image.data()), image.size());
  size_t got = 0;
  while (got < bytes.size()) {
    const std::ptrdiff_t read = read_some(fd, bytes.subspan(got));
    if (read < 0) return errno;
    if (read == 0) break;
    got += static_cast<size_t>(read);
  }
  return 0;
}

}  // namespace

bool read_image_file(const std::string& path, std::span<uint8_t> image) {
  const int fd = open_file(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    std::cerr << outside_text{path} << ": cannot open: " << error_text(errno) << std::endl;
    return false;
  }
  std::ranges::fill(image, uint8_t{0xFF});
  const int error = read_into(fd, image);
  close(fd);
  if (error != 0) {
    std::cerr << outside_text{path} << ": cannot read: " << error_text(error) << std::endl;
    return false;
  }
  return true;
}
