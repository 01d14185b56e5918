/*
 * Checks i2c_transfer_bytes against a table of accepted and refused transfers. An accepted row
 * compares all three fields of the range; a refused one only that there is none.
 */
#include "board/backend/i2c_transfer.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct TransferCase {
  int32_t index;
  int32_t count;
  int32_t width;
  // Empty when the transfer must be refused; length is then not looked at.
  std::optional<size_t> offset;
  size_t length;
};

void PrintTo(const TransferCase& c, std::ostream* out) {
  *out << "index " << c.index << " count " << c.count << " width " << c.width;
}

class TransferBytes : public testing::TestWithParam<TransferCase> {};

TEST_P(TransferBytes, CoverItemsOfTheWidth) {
  const TransferCase& c = GetParam();
  const std::optional<i2c_byte_range> range = i2c_transfer_bytes(c.index, c.count, c.width);
  // Must stop the test on a mismatch, since *c.offset below needs a value whenever range has one.
  ASSERT_EQ(range.has_value(), c.offset.has_value());
  if (range) {
    // The index stays in registers at both widths; only offset and length are scaled to bytes.
    EXPECT_EQ(range->index, static_cast<uint32_t>(c.index));
    EXPECT_EQ(range->offset, *c.offset);
    EXPECT_EQ(range->length, c.length);
  }
}

constexpr int32_t int32_max = std::numeric_limits<int32_t>::max();

// The largest row doubles 2147483647 to 4294967294, which int32_t could not hold. The refused rows
// cover widths 0, 9 and 32, a negative index, and counts of 0 and -1.
INSTANTIATE_TEST_SUITE_P(
    Transfers, TransferBytes,
    testing::Values(TransferCase{0, 256, 8, 0, 256}, TransferCase{5, 3, 8, 5, 3},
                    TransferCase{0, 0x40, 16, 0, 0x80}, TransferCase{5, 3, 16, 10, 6},
                    TransferCase{int32_max, int32_max, 16, size_t{int32_max} * 2,
                                 size_t{int32_max} * 2},
                    TransferCase{0, 1, 0, std::nullopt, 0}, TransferCase{0, 1, 32, std::nullopt, 0},
                    TransferCase{0, 1, 9, std::nullopt, 0}, TransferCase{-1, 1, 8, std::nullopt, 0},
                    TransferCase{0, 0, 8, std::nullopt, 0},
                    TransferCase{0, -1, 16, std::nullopt, 0}));

}  // namespace
