/*
 * Checks the size rule with a table of transfers against a capacity of 1024 bytes, then with other
 * capacities. The cases pair the largest count that fits with the next one, and add zero, negative
 * and extreme values.
 */
#include "i2c/transfer_fits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

namespace {

struct TransferCase {
  int32_t items;
  int32_t width_bits;
  bool fits;
};

void PrintTo(const TransferCase& c, std::ostream* out) {
  *out << c.items << " items of " << c.width_bits << " bits " << (c.fits ? "fit" : "refused");
}

class TransferFits : public testing::TestWithParam<TransferCase> {};

TEST_P(TransferFits, InTheLocalBuffer) {
  EXPECT_EQ(transfer_fits(GetParam().items, GetParam().width_bits, 1024), GetParam().fits);
}

// The extremes show that the size is worked out in 64 bits: a 32-bit product could wrap round to a
// small value and seem to fit.
constexpr int32_t most = std::numeric_limits<int32_t>::max();
constexpr int32_t least = std::numeric_limits<int32_t>::min();

// Widths round up to whole bytes, so 12 bits count as 2: 512 items take 1024 bytes and fit, 513
// take 1026. Even 1-bit items take a byte each, so 1025 are refused.
INSTANTIATE_TEST_SUITE_P(Transfers, TransferFits,
                         testing::Values(TransferCase{1, 8, true}, TransferCase{256, 8, true},
                                         TransferCase{1024, 8, true}, TransferCase{1025, 8, false},
                                         TransferCase{512, 16, true}, TransferCase{513, 16, false},
                                         TransferCase{1024, 1, true}, TransferCase{1025, 1, false},
                                         TransferCase{512, 12, true}, TransferCase{513, 12, false},
                                         TransferCase{256, 32, true}, TransferCase{257, 32, false},
                                         TransferCase{0, 8, false}, TransferCase{-1, 8, false},
                                         TransferCase{least, 16, false}, TransferCase{4, 0, false},
                                         TransferCase{4, -8, false}, TransferCase{4, least, false},
                                         TransferCase{most, 8, false}, TransferCase{1, most, false},
                                         TransferCase{most, most, false}));

// With 16 bytes, 8 items of 2 bytes fit exactly and 9 need 18. A capacity of 0 refuses even a
// single byte.
TEST(TransferFitsCapacity, IsTheLimit) {
  EXPECT_TRUE(transfer_fits(8, 16, 16));
  EXPECT_FALSE(transfer_fits(9, 16, 16));
  EXPECT_FALSE(transfer_fits(1, 8, 0));
}

}  // namespace
