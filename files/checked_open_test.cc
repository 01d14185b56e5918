/*
 * Tries read_small_file on both sides of a 16-byte limit: a file of exactly 16 bytes is read
 * whole, one of 17 is refused.
 */
#include "files/checked_open.h"

#include <gtest/gtest.h>

#include <string>

#include "files/open_file.h"
#include "files/test_support.h"

namespace {

TEST(ReadSmallFile, ReadsUpToItsLimitAndRefusesMore) {
  const temp_directory temp;
  temp.write("at_limit", std::string(16, 'a'));
  temp.write("over_limit", std::string(17, 'a'));
  std::string contents;
  // The result is an optional failure, so false here means that the read succeeded.
  EXPECT_FALSE(read_small_file(open_file(temp.file("at_limit"), O_RDONLY), 16, contents));
  EXPECT_EQ(contents, std::string(16, 'a'));
  EXPECT_EQ(read_small_file(open_file(temp.file("over_limit"), O_RDONLY), 16, contents)->reason(),
            "larger than 16 bytes");
}

}  // namespace
