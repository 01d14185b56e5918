#include "text/console_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::u16string shown(std::string_view bytes) {
  std::u16string out;
  EXPECT_EQ(append_console_text(bytes, out, true), bytes.size());
  return out;
}

TEST(ConsoleText, ShowsEveryUtf8CharacterAsItself) {
  EXPECT_EQ(shown("caf\xC3\xA9 Gr\xC3\xB6\xC3\x9F"
                  "e\t\\x1b\n"),
            u"café Größe\t\\x1b\n");
  EXPECT_EQ(shown("\xE2\x82\xAC \xF0\x9F\x98\x80"), u"€ \U0001F600");  // a pair of units
  EXPECT_EQ(shown("\xEF\xBF\xBF\xF4\x8F\xBF\xBF"), u"\uFFFF\U0010FFFF");
  EXPECT_EQ(shown(""), u"");
}

TEST(ConsoleText, ShowsBytesThatAreNoUtf8AsHexEscapes) {
  const struct {
    std::string_view bytes;
    std::u16string shown;
  } cases[] = {
      {"caf\xE9", u"caf\\xe9"},                       // Latin-1
      {"\xFF\xFE", u"\\xff\\xfe"},                    // never in UTF-8
      {"\x80x", u"\\x80x"},                           // a continuation alone
      {"\xC3x", u"\\xc3x"},                           // a cut character
      {"\xE2\x82x", u"\\xe2\\x82x"},                  // each byte of it
      {"\xC0\xAF", u"\\xc0\\xaf"},                    // an overlong "/"
      {"\xE0\x80\xAF", u"\\xe0\\x80\\xaf"},           // another
      {"\xED\xA0\x80", u"\\xed\\xa0\\x80"},           // a surrogate
      {"\xF4\x90\x80\x80", u"\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
  };
  for (const auto& c : cases) EXPECT_EQ(shown(c.bytes), c.shown) << c.bytes;
}

// A character cut between two writes is shown whole once its rest comes; a
// cut that no write completes is shown byte by byte.
TEST(ConsoleText, LeavesACutCharacterForTheNextPiece) {
  std::u16string out;
  EXPECT_EQ(append_console_text("ab\xE2\x82", out, false), 2u);
  EXPECT_EQ(out, u"ab");
  EXPECT_EQ(append_console_text("\xE2\x82\xAC!", out, false), 4u);
  EXPECT_EQ(out, u"ab€!");
  EXPECT_EQ(append_console_text("\xC3", out, false), 0u);
  EXPECT_EQ(append_console_text("\xC3", out, true), 1u);
  EXPECT_EQ(out, u"ab€!\\xc3");
  // A byte that cannot start a character is not held back.
  EXPECT_EQ(append_console_text("x\x80", out, false), 2u);
}

}  // namespace
