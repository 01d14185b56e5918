#include "text/field_syntax.h"

#include <gtest/gtest.h>

namespace {

TEST(SplitFieldLine, SplitsAtTheFirstEqualsAndTrimsNothing) {
  const struct {
    std::string_view line;
    field_shape shape;
    std::string_view key;
    std::string_view value;
  } cases[] = {
      {"", field_shape::skipped, "", ""},
      {"# a=b", field_shape::skipped, "", ""},
      {"key=value", field_shape::field, "key", "value"},
      {" key = a=b ", field_shape::field, " key ", " a=b "},
      {"key=", field_shape::field, "key", ""},
      {" #not=comment", field_shape::field, " #not", "comment"},
      {"no equals", field_shape::no_equals, "", ""},
      {"=value", field_shape::no_key, "", ""},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, so one run reports each failing row. Rows that
  // are not fields also require an empty key and value.
  for (const auto& c : cases) {
    const field_parts parts = split_field_line(c.line);
    EXPECT_EQ(parts.shape, c.shape) << c.line;
    EXPECT_EQ(parts.key, c.key) << c.line;
    EXPECT_EQ(parts.value, c.value) << c.line;
  }
}

TEST(WithoutTrailingBlanks, DropsBlanksAndTabsAtTheEndOnly) {
  const struct {
    std::string_view value;
    std::string_view kept;
  } cases[] = {
      {"1 ", "1"}, {"1 \t \t", "1"}, {" 1", " 1"},   {"a b", "a b"},
      {"   ", ""}, {"", ""},         {"1\r", "1\r"}, {"x\t ", "x"},
  };
  for (const auto& c : cases) EXPECT_EQ(without_trailing_blanks(c.value), c.kept) << c.value;
}

}  // namespace
