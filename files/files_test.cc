#include "files/files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "files/test_support.h"

namespace {

// One path with the two parts it must split into.
struct PathCase {
  const char* path;
  const char* parent;
  const char* base;
};

// GoogleTest finds this by its name and shows the path for a failing case instead of the struct's
// raw bytes.
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.path; }

class PathParts : public testing::TestWithParam<PathCase> {};

TEST_P(PathParts, SplitsIntoParentAndBase) {
  EXPECT_EQ(parent_directory(GetParam().path), GetParam().parent);
  EXPECT_EQ(base_name(GetParam().path), GetParam().base);
}

// The cases cover a file in the root, a name without a folder, and doubled and trailing
// separators, which belong to neither part.
INSTANTIATE_TEST_SUITE_P(Paths, PathParts,
                         testing::Values(PathCase{"a/b/c", "a/b", "c"},
                                         PathCase{"/board/dut.eeprom", "/board", "dut.eeprom"},
                                         PathCase{"/dut.eeprom", "/", "dut.eeprom"},
                                         PathCase{"dut.eeprom", ".", "dut.eeprom"},
                                         PathCase{"a//b/", "a", "b"}));

// How a relative name is joined is each system's own (files-posix_test.cc,
// files-win32_test.cc).
TEST(JoinPath, LeavesAnAbsolutePathAndOneWithoutDirectoryAsTheyAre) {
  EXPECT_EQ(join_path("/board", "/sys/eeprom"), "/sys/eeprom");
  EXPECT_EQ(join_path("", "i2c/50.bin"), "i2c/50.bin");
}

TEST(MakeDirectories, CreatesMissingParents) {
  const temp_directory temp;
  EXPECT_FALSE(make_directories(temp.file("a/b/c"), 0755));
  EXPECT_TRUE(std::filesystem::is_directory(temp.file("a/b/c")));
  EXPECT_FALSE(make_directories(temp.file("a/b/c"), 0755));  // already there
}

TEST(MakeDirectories, FailsBelowARegularFile) {
  const temp_directory temp;
  temp.write("file", "x");
  // The two paths fail at different points, one beneath the file and one at the file itself, yet
  // must give the same reason.
  for (const char* path : {"file/board", "file"}) {
    const std::optional<file_failure> failure = make_directories(temp.file(path), 0755);
    ASSERT_TRUE(failure) << path;
    EXPECT_EQ(failure->reason(), "Not a directory") << path;
  }
}

TEST(MakeDirectory, MakesOnlyTheLastPart) {
  const temp_directory temp;
  temp.write("file", "x");
  // The rows run in order in one directory: the second "new" succeeds because the first has made
  // it.
  const struct {
    const char* path;
    bool made;
    int error;
  } cases[] = {
      {"new", true, 0},
      {"new", true, 0},  // already there
      {"missing/new", false, ENOENT},
      {"file", false, ENOTDIR},
      {"file/new", false, ENOTDIR},
  };
  for (const auto& c : cases) {
    const std::optional<file_failure> failure = make_directory(temp.file(c.path), 0755);
    EXPECT_EQ(!failure, c.made) << c.path;
    EXPECT_EQ(failure ? failure->error : 0, c.error) << c.path;
  }
  // The failed "missing/new" must not have left its parent behind, which is what sets
  // make_directory apart from make_directories.
  EXPECT_FALSE(temp.exists("missing"));
}

}  // namespace
