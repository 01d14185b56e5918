/*
 * Checks parse_hex_line and hex_row against literal results. Two parameterized suites share the
 * parser cases: one compares the bytes of well-formed lines, the other expects
 * std::invalid_argument for malformed ones. Separate tests cover large repeat counts and the
 * layout of dump rows.
 */
#include "tests/e2e/hex_text.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct HexLine {
  std::string text;
  std::string bytes;

  // GoogleTest finds this by argument lookup and shows a failing parameter by its hex text.
  friend void PrintTo(const HexLine& line, std::ostream* os) { *os << line.text; }
};

class ParseHexLine : public testing::TestWithParam<HexLine> {};

TEST_P(ParseHexLine, GivesTheBytes) {
  EXPECT_EQ(parse_hex_line(GetParam().text), GetParam().bytes);
}

// Values with a zero byte pass their length to std::string, since a plain literal would end at the
// first \0.
INSTANTIATE_TEST_SUITE_P(Tokens, ParseHexLine,
                         testing::Values(HexLine{"ff", "\xff"},
                                         HexLine{"00 01\t0A  Fe", std::string("\0\x01\x0a\xfe", 4)},
                                         HexLine{"c0ffee", "\xc0\xff\xee"},
                                         HexLine{"ff*4", "\xff\xff\xff\xff"},
                                         HexLine{"00ff*2", std::string("\0\xff\0\xff", 4)},
                                         HexLine{"01 # the rest 02 is a comment", "\x01"},
                                         HexLine{"# only a note", ""}, HexLine{"   ", ""},
                                         HexLine{"41*1 42", "AB"}));

TEST(ParseHexLine, RepeatsUpToTheLimit) {
  EXPECT_EQ(parse_hex_line("ff*1024"), std::string(1024, '\xff'));
  EXPECT_EQ(parse_hex_line("00*" + std::to_string(kMaxHexRepeatBytes)).size(), kMaxHexRepeatBytes);
}

class BadHexLine : public testing::TestWithParam<std::string> {};

TEST_P(BadHexLine, IsRefused) { EXPECT_THROW(parse_hex_line(GetParam()), std::invalid_argument); }

// The long count does not fit size_t, and the last token is refused for its size alone: 2 bytes *
// 16777216 is twice the limit.
INSTANTIATE_TEST_SUITE_P(Tokens, BadHexLine,
                         testing::Values("f", "fff", "fg", "0x41", "ff*", "ff*0", "ff*x", "ff*-1",
                                         "ff*2x", "*4", "ff*99999999999999999999999",
                                         "0000*" + std::to_string(kMaxHexRepeatBytes)));

TEST(HexRow, ShowsOffsetBytesAndText) {
  EXPECT_EQ(hex_row(0x10, "AB\n"),
            "000010  41 42 0a                                         |AB.|");
  EXPECT_EQ(hex_row(0, std::string("0123456789abcde\xff", 16)),
            "000000  30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 ff  |0123456789abcde.|");
}

}  // namespace
