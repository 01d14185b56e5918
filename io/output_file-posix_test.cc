// Outputs where POSIX shows more: modes, links, FIFOs, devices, another
// user's link in a sticky folder, permissions and a file size limit in a
// child (fork, setrlimit): Linux only.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "files/posix_test_support.h"
#include "io/output_file_test.h"

namespace {

mode_t mode_of(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(lstat(path.c_str(), &status), 0);
  return status.st_mode;
}

// Runs check in a child process as a user who is not root (root writes every
// file), with a file-size limit of limit bytes when one is given and SIGXFSZ
// ignored as the tool does; true when check held there.
bool in_child(const std::function<bool()>& check, rlim_t limit = RLIM_INFINITY) {
  const pid_t child = fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit size_limit{limit, limit};
    const bool limited = setrlimit(RLIMIT_FSIZE, &size_limit) == 0;
    const bool user = getuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0);
    _exit(limited && user && check() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(WriteOutputFile, AReplacedFileKeepsItsMode) {
  const temp_directory temp;
  temp.write("dut.bin", "old");
  chmod(temp.file("dut.bin").c_str(), 0604);
  EXPECT_EQ(write_output_file(temp.file("dut.bin"), image).status, output_status::written);
  EXPECT_EQ(mode_of(temp.file("dut.bin")) & 07777, 0604u);
}

TEST(WriteOutputFile, ReplacesTheTargetOfALinkAndKeepsTheLink) {
  const temp_directory temp;
  temp.write("images/fru.bin", "old");
  ASSERT_EQ(symlink("images/fru.bin", temp.file("first").c_str()), 0);
  ASSERT_EQ(symlink("first", temp.file("second").c_str()), 0);  // a chain, relative
  EXPECT_EQ(write_output_file(temp.file("second"), image).status, output_status::written);
  EXPECT_EQ(temp.read_bytes("images/fru.bin"), image);
  EXPECT_TRUE(S_ISLNK(mode_of(temp.file("first"))));
  EXPECT_TRUE(S_ISLNK(mode_of(temp.file("second"))));
}

// Another user's link in /tmp leads to whatever they chose (/etc/passwd);
// the user's own links elsewhere are followed, as the test above shows.
TEST(WriteOutputFile, RefusesAnotherUsersLinkInASharedFolder) {
  SKIP_UNLESS_ROOT();
  const temp_directory temp;
  temp.write("victim", "kept");
  make_shared_folder(temp.file("pub"));
  plant_link(temp.file("victim"), temp.file("pub/cypress.bin"), other_user);
  const output_result result = write_output_file(temp.file("pub/cypress.bin"), image);
  EXPECT_EQ(result.status, output_status::cannot_open);
  EXPECT_EQ(result.reason, "Permission denied");
  EXPECT_EQ(temp.read("victim"), "kept");
  EXPECT_EQ(temp.entries("pub"), std::vector<std::string>{"cypress.bin"});
}

INSTANTIATE_TEST_SUITE_P(Names, OutputRefused,
                         testing::Values(RefusalCase{"a FIFO, which must not wait for a reader",
                                                     [](const temp_directory& temp) {
                                                       mkfifo(temp.file("dut.bin").c_str(), 0666);
                                                       return temp.file("dut.bin");
                                                     },
                                                     "not a regular file"},
                                         RefusalCase{"a link to a FIFO",
                                                     [](const temp_directory& temp) {
                                                       mkfifo(temp.file("fifo").c_str(), 0666);
                                                       symlink("fifo",
                                                               temp.file("dut.bin").c_str());
                                                       return temp.file("dut.bin");
                                                     },
                                                     "not a regular file"},
                                         RefusalCase{"an overlong name",
                                                     [](const temp_directory& temp) {
                                                       return temp.file(std::string(300, 'n'));
                                                     },
                                                     "File name too long"},
                                         RefusalCase{"a loop of links",
                                                     [](const temp_directory& temp) {
                                                       symlink("dut.bin",
                                                               temp.file("dut.bin").c_str());
                                                       return temp.file("dut.bin");
                                                     },
                                                     "Too many levels of symbolic links"}));

TEST(WriteOutputFile, ARefusedDirectoryAndFileStayAsTheyWere) {
  const temp_directory temp;
  temp.write("locked/dut.bin", "old");
  temp.write("readonly.bin", "old");
  chmod(temp.path().c_str(), 0777);
  chmod(temp.file("locked").c_str(), 0555);
  chmod(temp.file("readonly.bin").c_str(), 0444);
  EXPECT_TRUE(in_child([&] {
    const output_result locked = write_output_file(temp.file("locked/new.bin"), image);
    const output_result in_locked = write_output_file(temp.file("locked/dut.bin"), image);
    const output_result readonly = write_output_file(temp.file("readonly.bin"), image);
    return locked.status == output_status::cannot_open && locked.reason == "Permission denied" &&
           in_locked.status == output_status::cannot_open &&
           readonly.status == output_status::cannot_open && readonly.reason == "Permission denied";
  }));
  chmod(temp.file("locked").c_str(), 0755);
  EXPECT_EQ(temp.entries("locked"), std::vector<std::string>{"dut.bin"});
  EXPECT_EQ(temp.read("locked/dut.bin"), "old");
  EXPECT_EQ(temp.read("readonly.bin"), "old");
}

TEST(WriteOutputFile, AFileSizeLimitFailsTheWriteAndKeepsTheOldFile) {
  const temp_directory temp;
  temp.write("cypress.bin", "old");
  chmod(temp.path().c_str(), 0777);
  chmod(temp.file("cypress.bin").c_str(), 0666);
  EXPECT_TRUE(in_child(
      [&] {
        const output_result result = write_output_file(temp.file("cypress.bin"), image);
        return result.status == output_status::cannot_write && result.reason == "File too large";
      },
      100));
  EXPECT_EQ(temp.read("cypress.bin"), "old");
  EXPECT_EQ(temp.entries(), std::vector<std::string>{"cypress.bin"});
}

TEST(WriteOutputFile, ACharacterDeviceIsWrittenToNotReplaced) {
  if (!S_ISCHR(mode_of("/dev/full"))) GTEST_SKIP() << "no /dev/full here";
  const output_result full = write_output_file("/dev/full", std::string_view("x"));
  EXPECT_EQ(full.status, output_status::cannot_write);
  EXPECT_EQ(full.reason, "No space left on device");
  EXPECT_TRUE(S_ISCHR(mode_of("/dev/full")));
  EXPECT_EQ(write_output_file("/dev/null", image).status, output_status::written);
  EXPECT_TRUE(S_ISCHR(mode_of("/dev/null")));
}

TEST(WriteCopy, NamesAFullDeviceAndItsReason) {
  testing::internal::CaptureStderr();
  write_copy("/dev/full", image);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "/dev/full: cannot write: No space left on device\n");
}

}  // namespace
