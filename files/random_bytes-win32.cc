/*
 * Fills the span in one call to the system's preferred generator.
 */
#include <windows.h>
// After windows.h, whose types it uses.
#include <bcrypt.h>

#include <cerrno>

#include "files/random_bytes.h"

bool fill_random(std::span<unsigned char> bytes) {
  if (BCryptGenRandom(nullptr, bytes.data(), static_cast<ULONG>(bytes.size()),
                      BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0) {
    // The call returns a status rather than setting errno, so callers get EIO.
    errno = EIO;
    return false;
  }
  return true;
}
