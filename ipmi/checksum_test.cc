/*
 * Runs ipmi_checksum over small byte vectors and checks each result twice: against a worked-out
 * number, and by adding it back to the covered bytes.
 */
#include "ipmi/checksum.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

struct ChecksumCase {
  std::vector<uint8_t> bytes;
  uint32_t offset;
  uint32_t count;
  int expected;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case with it.
void PrintTo(const ChecksumCase& c, std::ostream* out) {
  *out << c.count << " bytes from " << c.offset << ", checksum " << c.expected;
}

class Checksum : public testing::TestWithParam<ChecksumCase> {};

TEST_P(Checksum, MakesTheCoveredBytesAddUpToZero) {
  const ChecksumCase& c = GetParam();
  const int checksum = ipmi_checksum(c.bytes.data(), c.offset, c.count);
  EXPECT_EQ(checksum, c.expected);
  // Starting from the low byte, as stored, turns 256 into 0; for the header case, 246 + 1 + 1 + 8
  // = 256.
  const int sum = std::accumulate(c.bytes.begin() + c.offset, c.bytes.begin() + c.offset + c.count,
                                  checksum & 0xFF);
  EXPECT_EQ(sum % 256, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Checksum,
    testing::Values(
        // The default record's common header.
        ChecksumCase{{0x01, 0x00, 0x00, 0x01, 0x00, 0x08, 0x00}, 0, 7, 246},
        ChecksumCase{{0x01}, 0, 0, 256}, ChecksumCase{{0x01}, 0, 1, 255},
        // Only the counted bytes from the offset on.
        ChecksumCase{{0xEE, 0x01, 0x00, 0x00, 0x01, 0x00, 0x08, 0x00, 0x77}, 1, 7, 246},
        // Sums past 255 wrap.
        ChecksumCase{{0x80, 0x80}, 0, 2, 256}, ChecksumCase{{0xFF, 0xFF, 0xFF}, 0, 3, 3}));

}  // namespace
