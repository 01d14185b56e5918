#include "io/field_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "io/field_file.h"
#include "io/field_source.h"

namespace {

// What the reader makes of the lines: key=value again, one a line.
std::string read_back(const std::string& text) {
  field_source in("saved.txt", text);
  std::string fields;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(read_fields(in, [&fields](const std::string& key, const std::string& value) {
    fields += key + "=" + value + "|";
    return field_use::applied;
  }));
  testing::internal::GetCapturedStdout();
  return fields;
}

TEST(FieldLines, ReadBackAsTheyWereWritten) {
  field_lines lines;
  lines.add("desc", "a=b", "the first");
  lines.add("desc", "", "the second");
  lines.add("desc", "#not a comment", "the third");
  lines.add("desc", "\r in the middle \x7f\xff", "the fourth");
  EXPECT_EQ(lines.text(), std::string("desc=a=b\ndesc=\ndesc=#not a comment\n"
                                      "desc=\r in the middle \x7f\xff\n"));
  EXPECT_EQ(read_back(lines.text()), std::string("desc=a=b|desc=|desc=#not a comment|"
                                                 "desc=\r in the middle \x7f\xff|"));
  EXPECT_TRUE(lines.left_out().empty());
}

TEST(FieldLines, LeaveOutWhatTheReaderWouldChange) {
  field_lines lines;
  lines.add("desc", "two\nlines", "the first");
  lines.add("desc", std::string("nul\0byte", 8), "the second");
  lines.add("desc", "cr\r", "the third");
  lines.leave_out("the fourth");
  EXPECT_EQ(lines.text(), "");
  EXPECT_EQ(lines.left_out(),
            (std::vector<std::string>{"the first, which holds a line feed",
                                      "the second, which holds a NUL byte",
                                      "the third, which ends in a carriage return", "the fourth"}));
}

}  // namespace
