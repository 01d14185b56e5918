/*
 * Checks parse_number() against a table of texts, from plain numbers in three bases to values
 * beyond the 32-bit range.
 */
#include "io/number.h"

#include <gtest/gtest.h>

namespace {

struct NumberCase {
  const char* text;
  int32_t value;
};

class ParseNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(ParseNumber, FollowsStrtolBaseZeroAndSaturates) {
  EXPECT_EQ(parse_number(GetParam().text), GetParam().value) << GetParam().text;
}

// "08" gives 0 because 8 is no octal digit and reading stops after the leading 0. 4294967295 must
// come out as 2147483647; a bare cast to 32 bits would make it -1.
INSTANTIATE_TEST_SUITE_P(
    Forms, ParseNumber,
    testing::Values(
        NumberCase{"10", 10}, NumberCase{"010", 8}, NumberCase{"0x10", 16}, NumberCase{"0X1f", 31},
        NumberCase{"0x1g", 1}, NumberCase{"08", 0}, NumberCase{"abc", 0}, NumberCase{"", 0},
        NumberCase{"0x", 0}, NumberCase{"-1", -1}, NumberCase{"  +42", 42}, NumberCase{"3.3", 3},
        NumberCase{"2147483647", 2147483647}, NumberCase{"2147483648", 2147483647},
        NumberCase{"4294967295", 2147483647}, NumberCase{"99999999999999999999999", 2147483647},
        NumberCase{"-2147483648", -2147483647 - 1}, NumberCase{"-2147483649", -2147483647 - 1},
        NumberCase{"-0x80000001", -2147483647 - 1}));

}  // namespace
