/*
 * Pins the exact wording and layout of the difference reports, since people read them to find out
 * why a case failed. Tests of a small report compare it whole, while those of a long one or of a
 * single property search for the telling lines. A change to the context size, the limits or the
 * header text in the comparison code has to be matched here.
 */
#include "tests/e2e/compare.h"

#include <gtest/gtest.h>

namespace {

TEST(CompareText, EqualTextsHaveNoReport) {
  EXPECT_EQ(compare_text("", ""), std::nullopt);
  EXPECT_EQ(compare_text("a\nb\n", "a\nb\n"), std::nullopt);
}

TEST(CompareText, ShowsAChangedLineWithItsContext) {
  const auto report = compare_text("1\n2\n3\n4\n5\n6\n7\n8\n", "1\n2\n3\n4\nfive\n6\n7\n8\n");
  ASSERT_TRUE(report);
  EXPECT_EQ(*report,
            "expected 8 lines, got 8 lines (- expected, + actual; $ marks a line feed):\n"
            "@@ expected line 2, actual line 2 @@\n"
            "  2$\n"
            "  3$\n"
            "  4$\n"
            "- 5$\n"
            "+ five$\n"
            "  6$\n"
            "  7$\n"
            "  8$\n");
}

// Lines are split at line feeds alone, so the carriage return stays in the body and shows up as \r
// after the trailing blank.
TEST(CompareText, MakesInvisibleDifferencesVisible) {
  const auto report = compare_text("a b\nx\n", "a\tb\nx \r\n");
  ASSERT_TRUE(report);
  EXPECT_NE(report->find("- a b$\n"), std::string::npos) << *report;
  EXPECT_NE(report->find("+ a\\tb$\n"), std::string::npos) << *report;
  EXPECT_NE(report->find("- x$\n"), std::string::npos) << *report;
  EXPECT_NE(report->find("+ x \\r$\n"), std::string::npos) << *report;
}

TEST(CompareText, ShowsAMissingFinalLineFeed) {
  const auto report = compare_text("last\n", "last");
  ASSERT_TRUE(report);
  EXPECT_EQ(*report,
            "expected 1 line, got 1 line (- expected, + actual; $ marks a line feed):\n"
            "@@ expected line 1, actual line 1 @@\n"
            "- last$\n"
            "+ last   (no line feed at the end)\n");
}

TEST(CompareText, ShowsEverythingWhenNothingWasExpected) {
  const auto report = compare_text("", "oops\n");
  ASSERT_TRUE(report);
  EXPECT_EQ(*report,
            "expected 0 lines, got 1 line (- expected, + actual; $ marks a line feed):\n"
            "@@ expected line 1, actual line 1 @@\n"
            "+ oops$\n");
}

// After the common "a", the middles are "b", "c" and "new", "b". Skipping "new" still leaves "b"
// to match while dropping "b" leaves nothing, so the addition comes first and "c" is removed last.
TEST(CompareText, AlignsInsertedAndRemovedLines) {
  const auto report = compare_text("a\nb\nc\n", "a\nnew\nb\n");
  ASSERT_TRUE(report);
  EXPECT_EQ(*report,
            "expected 3 lines, got 3 lines (- expected, + actual; $ marks a line feed):\n"
            "@@ expected line 1, actual line 1 @@\n"
            "  a$\n"
            "+ new$\n"
            "  b$\n"
            "- c$\n");
}

TEST(CompareText, SplitsDistantChangesIntoHunks) {
  std::string expected;
  for (int i = 1; i <= 30; ++i) expected += std::to_string(i) + "\n";
  std::string actual = expected;
  // Searching with the line feeds on both sides finds the whole line "2" rather than the digit in
  // "12"; the + 1 steps over the leading feed.
  actual.replace(actual.find("\n2\n") + 1, 1, "two");
  actual.replace(actual.find("\n29\n") + 1, 2, "twenty-nine");
  const auto report = compare_text(expected, actual);
  ASSERT_TRUE(report);
  EXPECT_NE(report->find("@@ expected line 1, actual line 1 @@\n  1$\n- 2$\n+ two$\n  3$\n"),
            std::string::npos)
      << *report;
  EXPECT_NE(report->find("@@ expected line 26, actual line 26 @@\n"), std::string::npos) << *report;
  EXPECT_EQ(report->find("  15$"), std::string::npos) << *report;
}

TEST(CompareText, CutsAVeryLongDiff) {
  std::string many;
  for (int i = 0; i < 1000; ++i) many += "line " + std::to_string(i) + "\n";
  const auto report = compare_text("", many);
  ASSERT_TRUE(report);
  // Of the 1000 additions the first 200 are printed, numbered 0 to 199, which leaves 800 to be
  // counted.
  EXPECT_NE(report->find("+ line 199$\n... and 800 lines more of the diff\n"), std::string::npos);
}

TEST(CompareBytes, EqualBytesHaveNoReport) {
  EXPECT_EQ(compare_bytes(std::string(1024, '\xff'), std::string(1024, '\xff')), std::nullopt);
}

TEST(CompareBytes, ShowsTheDifferingRows) {
  std::string expected(48, '\0');
  std::string actual = expected;
  // Offset 0x21 is 33, the second byte of the row at 0x20. The two equal rows before it must not
  // appear.
  actual[0x21] = 'A';
  const auto report = compare_bytes(expected, actual);
  ASSERT_TRUE(report);
  EXPECT_EQ(*report,
            "expected 48 bytes, got 48 bytes; first difference at offset 0x21 (33) "
            "(- expected, + actual):\n"
            "- 000020  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00  |................|\n"
            "+ 000020  00 41 00 00 00 00 00 00 00 00 00 00 00 00 00 00  |.A..............|\n");
}

// A side that has no bytes in a row gets no line for it, so the first report has only a "-" row
// and the second only a "+" row.
TEST(CompareBytes, ShowsWhatIsMissingOrLeftOver) {
  const auto shorter = compare_bytes("0123456789abcdefXY", "0123456789abcdef");
  ASSERT_TRUE(shorter);
  EXPECT_EQ(*shorter,
            "expected 18 bytes, got 16 bytes; first difference at offset 0x10 (16) "
            "(- expected, + actual):\n"
            "- 000010  58 59                                            |XY|\n");
  const auto longer = compare_bytes("", "Z");
  ASSERT_TRUE(longer);
  EXPECT_NE(longer->find("+ 000000  5a "), std::string::npos) << *longer;
}

}  // namespace
