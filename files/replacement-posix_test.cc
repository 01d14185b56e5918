// Replacement where POSIX shows more: modes and the umask, owners, links,
// a file size limit (in a child), and the longest names. Linux only.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "files/files.h"
#include "files/posix_test_support.h"
#include "files/replacement.h"

namespace {

const std::vector<uint8_t> new_bytes = counting_bytes(300);

mode_t mode_of(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0);
  return status.st_mode & 07777;
}

TEST(ReplaceFile, SetsTheModeGivenWhateverTheUmask) {
  const temp_directory temp;
  const mode_t old_mask = umask(077);
  EXPECT_FALSE(replace_file(place_of(temp.file("kept.bin")), new_bytes,
                            {.mode = 0644, .owner = {}, .group = {}}));
  EXPECT_FALSE(replace_file(place_of(temp.file("masked.bin")), new_bytes));
  umask(0);
  EXPECT_FALSE(replace_file(place_of(temp.file("new.bin")), new_bytes,
                            {.mode = {}, .owner = {}, .group = {}, .new_mode = 0664}));
  umask(old_mask);
  EXPECT_EQ(mode_of(temp.file("kept.bin")), 0644u);
  EXPECT_EQ(mode_of(temp.file("masked.bin")), 0600u);
  EXPECT_EQ(mode_of(temp.file("new.bin")), 0664u);
}

TEST(ReplaceFile, ReplacesALinkItselfNotItsTarget) {
  const temp_directory temp;
  temp.write("target.bin", "old");
  ASSERT_EQ(symlink("target.bin", temp.file("link.bin").c_str()), 0);
  named_file link(temp.file("link.bin"));
  link.links = link_rule::none;
  file_place place;
  ASSERT_FALSE(find_place(link, place));
  EXPECT_FALSE(replace_file(place, new_bytes));
  EXPECT_EQ(temp.read("target.bin"), "old");
  EXPECT_EQ(temp.read_bytes("link.bin"), new_bytes);
}

TEST(ReplaceFile, SaysWhichStepFailedAndLeavesTheOldFile) {
  const temp_directory temp;
  ASSERT_EQ(mkdir(temp.file("copy.bin").c_str(), 0777), 0);
  temp.write("copy.bin/inside", "x");  // a non-empty directory cannot be renamed over
  const auto directory_in_place = replace_file(place_of(temp.file("copy.bin")), new_bytes);
  ASSERT_TRUE(directory_in_place);
  EXPECT_EQ(directory_in_place->step, file_step::rename);
  EXPECT_EQ(directory_in_place->error, EISDIR);
  EXPECT_EQ(temp.entries(), std::vector<std::string>{"copy.bin"});  // no temporary left
  if (geteuid() == 0) return;                                       // root writes any folder
  temp.write("read-only/copy.bin", "old");
  ASSERT_EQ(chmod(temp.file("read-only").c_str(), 0555), 0);
  const auto read_only = replace_file(place_of(temp.file("read-only/copy.bin")), new_bytes);
  chmod(temp.file("read-only").c_str(), 0755);
  ASSERT_TRUE(read_only);
  EXPECT_EQ(read_only->step, file_step::open);
  EXPECT_EQ(read_only->error, EACCES);
  EXPECT_EQ(temp.read("read-only/copy.bin"), "old");
}

TEST(ReplaceFile, AFileSizeLimitFailsTheWriteAndKeepsTheOldFile) {
  const temp_directory temp;
  temp.write("copy.bin", "old");
  // In a child, so that the limit and the ignored signal stay there.
  const pid_t child = fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    const auto failure = replace_file(place_of(temp.file("copy.bin")), new_bytes);
    _exit(failure && failure->step == file_step::write && failure->error == EFBIG ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(temp.read("copy.bin"), "old");
  EXPECT_EQ(temp.entries(), std::vector<std::string>{"copy.bin"});
}

// Others could make every name a run would try when names are predictable.
TEST(ReplaceFile, NamesOthersMadeBeforehandDoNotStopIt) {
  const temp_directory temp;
  const std::string path = temp.file("cypress.bin");
  for (int serial = 0; serial < 100; ++serial) {
    temp.write(".cypress.bin." + std::to_string(getpid()) + "." + std::to_string(serial) + ".tmp",
               "taken");
  }
  EXPECT_FALSE(replace_file(place_of(path), new_bytes));
  EXPECT_EQ(temp.read_bytes("cypress.bin"), new_bytes);
  EXPECT_EQ(temp.entries().size(), 101u);
}

// Every name the file system takes can be replaced, however little room it
// leaves for its temporary's.
TEST(ReplaceFile, WritesTheLongestNames) {
  const temp_directory temp;
  for (const size_t length : {250u, 255u}) {
    const std::string name(length, 'n');
    temp.write(name, "old");
    EXPECT_FALSE(replace_file(place_of(temp.file(name)), new_bytes)) << length;
    EXPECT_EQ(temp.read_bytes(name), new_bytes);
  }
  EXPECT_EQ(temp.entries().size(), 2u);
}

// Root gives the new file the old owner and group, as a user gives a group
// of theirs; the call is made, not checked, where it cannot be.
TEST(ReplaceFile, GivesTheOwnerAndGroupWhereItMay) {
  SKIP_UNLESS_ROOT();
  const temp_directory temp;
  EXPECT_FALSE(replace_file(place_of(temp.file("notes")), new_bytes,
                            {.mode = 0600, .owner = other_user, .group = other_user}));
  struct stat status {};
  ASSERT_EQ(stat(temp.file("notes").c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, other_user);
  EXPECT_EQ(status.st_gid, other_user);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
}

// Under the lock of a file's writers, its temporaries that the user owns
// belong to no writer at work; another user's, and other files', stay.
TEST(RemoveStaleTemporaries, RemovesOnlyThoseOfThisFileThatTheUserOwns) {
  const temp_directory temp;
  const std::string path = temp.file("dut.bin");
  const std::string stale = temporary_name("dut.bin");
  const std::string other_file = temporary_name("cypress.bin");
  const std::string not_temporary = ".dut.bin.0123456789abcdeg.tmp";
  for (const std::string& name : {stale, other_file, not_temporary, std::string("dut.bin")}) {
    temp.write(name, "left");
  }
  std::vector<std::string> expected = {other_file, not_temporary, "dut.bin"};
  if (geteuid() == 0) {
    const std::string others = temporary_name("dut.bin");
    temp.write(others, "another user's");
    ASSERT_EQ(chown(temp.file(others).c_str(), other_user, other_user), 0);
    expected.push_back(others);
  }
  remove_stale_temporaries(place_of(path));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(temp.entries(), expected);
}

}  // namespace
