/*
 * Fills the span from getrandom, which may return fewer bytes than asked.
 */
#include <sys/random.h>

#include <cerrno>

#include "files/random_bytes.h"

bool fill_random(std::span<unsigned char> bytes) {
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t part = getrandom(bytes.data() + got, bytes.size() - got, 0);
    // A signal came before any byte did: ask again.
    if (part < 0 && errno == EINTR) continue;
    if (part < 0) return false;
    got += static_cast<size_t>(part);
  }
  return true;
}
