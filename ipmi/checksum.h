// The zero checksum of the FRU format: the covered bytes and the checksum
// byte add up to 0 modulo 256.
#ifndef CARDSTAMP_IPMI_CHECKSUM_H
#define CARDSTAMP_IPMI_CHECKSUM_H

#include <cstdint>

// 256 minus the sum of bytes[offset] to bytes[offset + count - 1], taken
// modulo 256, so 1 to 256; the caller stores the low 8 bits (a count of 0
// gives 256, stored as 0).
int ipmi_checksum(const uint8_t* bytes, uint32_t offset, uint32_t count);

#endif
