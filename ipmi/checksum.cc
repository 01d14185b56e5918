#include "ipmi/checksum.h"

int ipmi_checksum(const uint8_t* bytes, uint32_t offset, uint32_t count) {
  uint8_t sum = 0;
  for (uint32_t i = 0; i < count; ++i) {
    sum = static_cast<uint8_t>(sum + bytes[offset + i]);
  }
  return 256 - sum;
}
