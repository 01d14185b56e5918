/*
 * Tests the notation in each direction and then both together, with tables of parameters for the
 * valid and the refused escapes. Backslashes are doubled in these literals, so "\\t" is the two
 * characters of an escape and "\t" the tab itself.
 */
#include "tests/e2e/escapes.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct Decoding {
  std::string text;
  std::string bytes;

  // GoogleTest calls this to print a parameter; showing just the notation keeps raw control bytes
  // out of the test output.
  friend void PrintTo(const Decoding& decoding, std::ostream* os) { *os << decoding.text; }
};

class DecodeEscapes : public testing::TestWithParam<Decoding> {};

TEST_P(DecodeEscapes, GivesTheBytes) {
  EXPECT_EQ(decode_escapes(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Notation, DecodeEscapes,
    testing::Values(Decoding{"plain text", "plain text"}, Decoding{"a\\tb", "a\tb"},
                    Decoding{"line\\r\\n", "line\r\n"}, Decoding{"back\\\\slash", "back\\slash"},
                    Decoding{"\\x00\\xFf\\x7e", std::string("\0\xff~", 3)},
                    Decoding{"trailing \\x20", "trailing  "}, Decoding{"", ""}));

class BadEscape : public testing::TestWithParam<std::string> {};

TEST_P(BadEscape, IsRefused) { EXPECT_THROW(decode_escapes(GetParam()), std::invalid_argument); }

// Covers a backslash with nothing after it, unknown letters, and \x with one digit, a wrong digit
// or none. \T is refused because the letters are case-sensitive.
INSTANTIATE_TEST_SUITE_P(Notation, BadEscape,
                         testing::Values("ends with \\", "\\q", "\\x1", "\\xg0", "\\x", "\\T"));

TEST(Visible, EscapesWhatCannotBeSeen) {
  EXPECT_EQ(visible("a\tb\r\n"), "a\\tb\\r\\n");
  EXPECT_EQ(visible("C:\\dir"), "C:\\\\dir");
  EXPECT_EQ(visible(std::string("\0\x1b\x7f\xc3\xa9", 5)), "\\x00\\x1b\\x7f\\xc3\\xa9");
  EXPECT_EQ(visible("blank at end "), "blank at end ");
}

// Runs through all 256 byte values, so an escape that visible() writes but decode_escapes() reads
// differently is caught here.
TEST(Visible, IsUndoneByDecodeEscapes) {
  std::string every_byte;
  for (int byte = 0; byte < 256; ++byte) every_byte += static_cast<char>(byte);
  EXPECT_EQ(decode_escapes(visible(every_byte)), every_byte);
}

TEST(QuoteArgument, QuotesOnlyWhatAShellWouldSplitOrExpand) {
  EXPECT_EQ(quote_argument("-read_i2c"), "-read_i2c");
  EXPECT_EQ(quote_argument("/tmp/e2e-x/work/cy.txt"), "/tmp/e2e-x/work/cy.txt");
  EXPECT_EQ(quote_argument(""), "''");
  EXPECT_EQ(quote_argument("two words"), "'two words'");
  EXPECT_EQ(quote_argument("it's"), "'it'\\''s'");
  EXPECT_EQ(quote_argument("$HOME"), "'$HOME'");
  EXPECT_EQ(quote_argument("tab\there"), "'tab\\there'");
}

}  // namespace
