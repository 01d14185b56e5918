/*
 * Checks parse_setting_number against two tables of texts, each text with the number it must give
 * or nullopt. One test body serves both tables, so a new case is just a new row.
 */
#include "board/settings/setting_number.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct NumberCase {
  const char* text;
  std::optional<int32_t> value;
};

// GoogleTest finds this by its name and shows a failing case as its quoted text, which makes
// blanks in it visible.
void PrintTo(const NumberCase& number, std::ostream* out) { *out << '"' << number.text << '"'; }

class SettingNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(SettingNumber, IsWhollyASigned32BitNumber) {
  EXPECT_EQ(parse_setting_number(GetParam().text), GetParam().value) << GetParam().text;
}

constexpr int32_t int32_min = std::numeric_limits<int32_t>::min();
constexpr int32_t int32_max = std::numeric_limits<int32_t>::max();

// Both ends of the range appear in decimal and in hexadecimal, and the upper one in octal too.
INSTANTIATE_TEST_SUITE_P(
    Accepted, SettingNumber,
    testing::Values(NumberCase{"0", 0}, NumberCase{"1", 1}, NumberCase{"-1", -1},
                    NumberCase{"+7", 7}, NumberCase{"0x10", 16}, NumberCase{"0XfF", 255},
                    NumberCase{"-0x10", -16}, NumberCase{"010", 8}, NumberCase{"00", 0},
                    NumberCase{"2147483647", int32_max}, NumberCase{"-2147483648", int32_min},
                    NumberCase{"0x7FFFFFFF", int32_max}, NumberCase{"-0x80000000", int32_min},
                    NumberCase{"017777777777", int32_max}));

// "-9223372036854775808" fits the 64-bit magnitude but not the 2^31 bound; the last row overflows
// the magnitude itself, so from_chars reports an error.
INSTANTIATE_TEST_SUITE_P(
    Rejected, SettingNumber,
    testing::Values(NumberCase{"", std::nullopt}, NumberCase{"-", std::nullopt},
                    NumberCase{"0x", std::nullopt}, NumberCase{" 1", std::nullopt},
                    NumberCase{"1 ", std::nullopt}, NumberCase{"12abc", std::nullopt},
                    NumberCase{"08", std::nullopt}, NumberCase{"0x1g", std::nullopt},
                    NumberCase{"--1", std::nullopt}, NumberCase{"+-1", std::nullopt},
                    NumberCase{"0x-1", std::nullopt}, NumberCase{"0+1", std::nullopt},
                    NumberCase{"2147483648", std::nullopt}, NumberCase{"-2147483649", std::nullopt},
                    NumberCase{"0x80000000", std::nullopt}, NumberCase{"0xFFFFFFFF", std::nullopt},
                    NumberCase{"-9223372036854775808", std::nullopt},
                    NumberCase{"99999999999999999999999", std::nullopt}));

}  // namespace
