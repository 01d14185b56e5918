#include "i2c/transfer_fits.h"

bool transfer_fits(int32_t items, int32_t width_bits, std::size_t capacity) {
  if (items < 1 || width_bits < 1) return false;
  // 64 bits hold the largest product, 2^31 items of 2^28 bytes.
  const int64_t bytes_per_item = (int64_t{width_bits} + 7) / 8;
  return static_cast<uint64_t>(items * bytes_per_item) <= capacity;
}
