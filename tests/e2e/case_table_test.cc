/*
 * Checks fill_in's output and its used marks.
 */
#include "tests/e2e/case_table.h"

#include <gtest/gtest.h>

namespace {

TEST(FillIn, ReplacesTheColumnsPlaceholdersOnceAndMarksThemUsed) {
  std::vector<Placeholder> placeholders = {{"a", "{b}"}, {"b", "B"}, {"c", "C"}};
  // {a} yields '{b}', which stays, as values are not searched again; '{{b}}' becomes '{B}'.
  EXPECT_EQ(fill_in("{a}{b} {{b}} {a {T} {} {d}", placeholders), "{b}B {B} {a {T} {} {d}");
  EXPECT_TRUE(placeholders[0].used);
  EXPECT_TRUE(placeholders[1].used);
  EXPECT_FALSE(placeholders[2].used);
  EXPECT_EQ(fill_in("no braces", placeholders), "no braces");
}

}  // namespace
