/*
 * Checks mark removal through a table of inputs and expected rests, and UTF-16 detection through
 * single calls, including cut, misplaced and empty input.
 */
#include "text/byte_order_mark.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(ByteOrderMark, OnlyUtf8sWholeMarkAtTheStartIsPassedOver) {
  const struct {
    std::string text;
    std::string rest;
  } cases[] = {
      {"\xEF\xBB\xBFvid=1\n", "vid=1\n"},
      {"\xEF\xBB\xBF", ""},
      {"\xEF\xBB\xBF\xEF\xBB\xBFx", "\xEF\xBB\xBFx"},  // one mark, not two
      {"\xEF\xBBvid=1", "\xEF\xBBvid=1"},              // cut: not a mark
      {"vid=\xEF\xBB\xBF", "vid=\xEF\xBB\xBF"},        // not at the start
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(without_utf8_mark(c.text), c.rest) << c.text;
}

TEST(ByteOrderMark, Utf16InEitherOrderIsTold) {
  // The s suffix keeps the NUL bytes; converted from a plain literal, the view would end at the
  // first one.
  EXPECT_TRUE(starts_as_utf16("\xFF\xFEv\0i\0"s));
  EXPECT_TRUE(starts_as_utf16("\xFE\xFF\0v\0i"s));
  EXPECT_FALSE(starts_as_utf16("\xFF"));
  EXPECT_FALSE(starts_as_utf16("\xEF\xBB\xBFvid=1"));
  EXPECT_FALSE(starts_as_utf16("v\xFF\xFE"));
  EXPECT_FALSE(starts_as_utf16(""));
}

}  // namespace
