#include "files/replacement.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "files/files.h"
#include "files/test_support.h"

namespace {

const std::vector<uint8_t> new_bytes = counting_bytes(300);

mode_t mode_of(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0);
  return status.st_mode & 07777;
}

TEST(ReplaceFile, WritesANewFileOrReplacesTheOldOneWhole) {
  const temp_directory temp;
  EXPECT_FALSE(replace_file(temp.file("copy.bin"), new_bytes));
  EXPECT_EQ(temp.read_bytes("copy.bin"), new_bytes);

  temp.write("copy.bin", std::string(5000, 'x'));  // longer: nothing of it may stay
  EXPECT_FALSE(replace_file(temp.file("copy.bin"), new_bytes));
  EXPECT_EQ(temp.read_bytes("copy.bin"), new_bytes);
  EXPECT_EQ(temp.entries(), std::vector<std::string>{"copy.bin"});
}

TEST(ReplaceFile, SetsTheModeGivenWhateverTheUmask) {
  const temp_directory temp;
  const mode_t old_mask = umask(077);
  EXPECT_FALSE(replace_file(temp.file("kept.bin"), new_bytes, 0644));
  EXPECT_FALSE(replace_file(temp.file("masked.bin"), new_bytes));
  umask(old_mask);
  EXPECT_EQ(mode_of(temp.file("kept.bin")), 0644u);
  EXPECT_EQ(mode_of(temp.file("masked.bin")), 0600u);
}

TEST(ReplaceFile, ReplacesALinkItselfNotItsTarget) {
  const temp_directory temp;
  temp.write("target.bin", "old");
  ASSERT_EQ(symlink("target.bin", temp.file("link.bin").c_str()), 0);
  EXPECT_FALSE(replace_file(temp.file("link.bin"), new_bytes));
  EXPECT_EQ(temp.read("target.bin"), "old");
  EXPECT_EQ(temp.read_bytes("link.bin"), new_bytes);
}

TEST(ReplaceFile, SaysWhichStepFailedAndLeavesTheOldFile) {
  const temp_directory temp;
  const auto missing_directory = replace_file(temp.file("no/such/copy.bin"), new_bytes);
  ASSERT_TRUE(missing_directory);
  EXPECT_EQ(missing_directory->step, replacement_step::create);
  EXPECT_EQ(missing_directory->error, ENOENT);

  ASSERT_EQ(mkdir(temp.file("copy.bin").c_str(), 0777), 0);
  temp.write("copy.bin/inside", "x");  // a non-empty directory cannot be renamed over
  const auto directory_in_place = replace_file(temp.file("copy.bin"), new_bytes);
  ASSERT_TRUE(directory_in_place);
  EXPECT_EQ(directory_in_place->step, replacement_step::rename);
  EXPECT_EQ(directory_in_place->error, EISDIR);
  EXPECT_EQ(temp.entries(), std::vector<std::string>{"copy.bin"});  // no temporary left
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
    const auto failure = replace_file(temp.file("copy.bin"), new_bytes);
    _exit(failure && failure->step == replacement_step::write && failure->error == EFBIG ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(temp.read("copy.bin"), "old");
  EXPECT_EQ(temp.entries(), std::vector<std::string>{"copy.bin"});
}

TEST(RemoveStaleTemporaries, RemovesOnlyThoseOfThisFileWhoseProcessIsGone) {
  const temp_directory temp;
  const std::string path = temp.file("dut.bin");
  const long dead = gone_pid();
  const std::string stale = base_name(temporary_name(path, dead, 3));
  const std::string running = base_name(temporary_name(path, getppid(), 0));
  const std::string mine = base_name(temporary_name(path, getpid(), 7));
  const std::string other_file = base_name(temporary_name(temp.file("cypress.bin"), dead, 0));
  for (const std::string& name : {stale, running, mine, other_file, std::string(".dut.bin.x.1.tmp"),
                                  std::string(".dut.bin.12.tmp"), std::string("dut.bin")}) {
    temp.write(name, "left");
  }
  remove_stale_temporaries(path);
  std::vector<std::string> expected = {running,           mine,     other_file, ".dut.bin.x.1.tmp",
                                       ".dut.bin.12.tmp", "dut.bin"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(temp.entries(), expected);
}

TEST(ReplaceFile, ClearsUpWhatKilledWritersLeft) {
  const temp_directory temp;
  const std::string path = temp.file("cypress.bin");
  temp.write(base_name(temporary_name(path, gone_pid(), 0)), "half");
  EXPECT_FALSE(replace_file(path, new_bytes));
  EXPECT_EQ(temp.entries(), std::vector<std::string>{"cypress.bin"});
}

}  // namespace
