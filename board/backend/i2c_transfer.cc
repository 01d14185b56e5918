/*
 * Checks the three numbers of a transfer and turns them into a byte range.
 */
#include "board/backend/i2c_transfer.h"

std::optional<i2c_byte_range> i2c_transfer_bytes(int32_t index, int32_t count, int32_t data_width) {
  if ((data_width != 8 && data_width != 16) || index < 0 || count < 1) {
    return std::nullopt;
  }
  const size_t item_bytes = data_width == 16 ? 2 : 1;
  // Widened to size_t before multiplying, so a large index does not overflow int32_t. Index 5 and
  // count 3 at 16 bits give offset 10 and length 6.
  return i2c_byte_range{static_cast<uint32_t>(index), static_cast<size_t>(index) * item_bytes,
                        static_cast<size_t>(count) * item_bytes};
}
