#include "ipmi/checksum.h"

int ipmi_checksum(const uint8_t* bytes, uint32_t offset, uint32_t count) {
  // Only the sum modulo 256 counts, so byte-wide additions that wrap are
  // exact; a plain pointer walk lets the compiler add 16 bytes at a time.
  const uint8_t* const first = bytes + offset;
  uint8_t sum = 0;
  for (uint32_t i = 0; i < count; ++i) {
    sum = static_cast<uint8_t>(sum + first[i]);
  }
  return 256 - sum;
}
