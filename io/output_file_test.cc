/*
 * Runs the output functions against real files, links, FIFOs and devices and checks the status,
 * the system's reason and what is left on disk. The tests with files of their own work in a fresh
 * temp_directory, whose listing often serves to show that no temporary file stays behind. Cases
 * that need an unprivileged user or a file-size limit run in a forked child, because both would
 * change the test process for good.
 */
#include "io/output_file.h"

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

namespace {

const std::vector<uint8_t> image = counting_bytes(300);

mode_t mode_of(const std::string& path) {
  struct stat status {};
  // lstat() looks at the name itself, so a link is reported as a link and not as its target.
  EXPECT_EQ(lstat(path.c_str(), &status), 0);
  return status.st_mode;
}

// Runs check in a child process as a user who is not root (root writes every
// file), with a file-size limit of limit bytes when one is given and SIGXFSZ
// ignored as the tool does; true when check held there.
bool in_child(const std::function<bool()>& check, rlim_t limit = RLIM_INFINITY) {
  const pid_t child = fork();
  if (child == 0) {
    // A write past the limit raises SIGXFSZ, which by default ends the process; once it is
    // ignored, the write fails with an error that the code can report.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit size_limit{limit, limit};
    const bool limited = setrlimit(RLIMIT_FSIZE, &size_limit) == 0;
    // The group goes first: after setuid() has given up root, changing to that group would be
    // refused. A run that is not root keeps its own user.
    const bool user = getuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0);
    // _exit() skips the exit handlers and stream buffers inherited from the parent. The exit code
    // is the child's only report, so a setup that fails counts like a check that fails.
    _exit(limited && user && check() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal counts as a failure too.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(WriteOutputFile, ReplacesAnOlderFileWholeAndKeepsItsMode) {
  const temp_directory temp;
  temp.write("dut.bin", std::string(2000, 'o'));  // longer: nothing of it may stay
  chmod(temp.file("dut.bin").c_str(), 0604);
  const output_result result = write_output_file(temp.file("dut.bin"), image);
  EXPECT_EQ(result.status, output_status::written);
  EXPECT_EQ(result.reason, "");
  EXPECT_EQ(temp.read_bytes("dut.bin"), image);
  // The mask strips the file type from st_mode. Under the common umask 022 a new file would get
  // 0644, so 0604 shows that the old mode was carried over.
  EXPECT_EQ(mode_of(temp.file("dut.bin")) & 07777, 0604u);
  EXPECT_EQ(temp.entries(), std::vector<std::string>{"dut.bin"});  // no temporary left
}

TEST(WriteOutputFile, ReplacesTheTargetOfALinkAndKeepsTheLink) {
  const temp_directory temp;
  temp.write("images/fru.bin", "old");
  ASSERT_EQ(symlink("images/fru.bin", temp.file("first").c_str()), 0);
  ASSERT_EQ(symlink("first", temp.file("second").c_str()), 0);  // a chain, relative
  // second leads to first, and first to images/fru.bin; each relative target is resolved from the
  // folder of its link, not from the working directory.
  EXPECT_EQ(write_output_file(temp.file("second"), image).status, output_status::written);
  EXPECT_EQ(temp.read_bytes("images/fru.bin"), image);
  EXPECT_TRUE(S_ISLNK(mode_of(temp.file("first"))));
  EXPECT_TRUE(S_ISLNK(mode_of(temp.file("second"))));
}

// A name of 250 bytes leaves too little room for a temporary name built of
// it whole: the temporary's is cut.
TEST(WriteOutputFile, WritesEveryNameTheFileSystemTakes) {
  const temp_directory temp;
  // With the usual limit of 255 bytes for a name, 250 leaves just 5 for anything added to it.
  const std::string name(250, 'n');
  EXPECT_EQ(write_output_file(temp.file(name), image).status, output_status::written);
  EXPECT_EQ(temp.read_bytes(name), image);
  EXPECT_EQ(temp.entries(), std::vector<std::string>{name});
}

// Another user's link in /tmp leads to whatever they chose (/etc/passwd);
// the user's own links elsewhere are followed, as the test above shows.
TEST(WriteOutputFile, RefusesAnotherUsersLinkInASharedFolder) {
  // Giving a link to another user takes root.
  SKIP_UNLESS_ROOT();
  const temp_directory temp;
  temp.write("victim", "kept");
  make_shared_folder(temp.file("pub"));
  plant_link(temp.file("victim"), temp.file("pub/cypress.bin"), other_user);
  const output_result result = write_output_file(temp.file("pub/cypress.bin"), image);
  EXPECT_EQ(result.status, output_status::cannot_open);
  EXPECT_EQ(result.reason, "Permission denied");
  EXPECT_EQ(temp.read("victim"), "kept");
  // The planted link is still the only entry, so the refusal left no temporary file in the shared
  // folder.
  EXPECT_EQ(temp.entries("pub"), std::vector<std::string>{"cypress.bin"});
}

// A temporary beside the output may be another run's, at work now (in
// another PID namespace, on another NFS client): it is not this run's to
// remove.
TEST(WriteOutputFile, LeavesOtherTemporariesAlone) {
  const temp_directory temp;
  const std::string others = ".dut.bin.0123456789abcdef.tmp";
  temp.write(others, "another run's");
  EXPECT_EQ(write_output_file(temp.file("dut.bin"), image).status, output_status::written);
  // Exactly two names: the other run's temporary and the new file, with none of this run's own.
  EXPECT_EQ(temp.entries(), (std::vector<std::string>{others, "dut.bin"}));
}

TEST(WriteOutputFile, WritesTextAsItStands) {
  const temp_directory temp;
  // The text begins with a line feed and ends in a blank without one; neither end may be altered.
  EXPECT_EQ(write_output_file(temp.file("save.txt"), std::string_view("\n000 41 A ")).status,
            output_status::written);
  EXPECT_EQ(temp.read("save.txt"), "\n000 41 A ");
}

struct RefusalCase {
  const char* what;
  // Runs inside the test, so that each case sets up its obstacle in a directory of its own.
  std::function<std::string(const temp_directory&)> plant;  // the name to write
  const char* reason;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.what; }

class OutputRefused : public testing::TestWithParam<RefusalCase> {};

// Each refusal comes before the first byte, so the open message is the one
// that tells it, and whatever stands at the name stays as it was.
TEST_P(OutputRefused, BeforeAnythingIsWritten) {
  const temp_directory temp;
  const std::string path = GetParam().plant(temp);
  // Taken after the obstacle is planted, so the comparison at the end shows any entry that the
  // refused write added or removed.
  const std::vector<std::string> before = temp.entries();
  const output_result result = write_output_file(path, image);
  EXPECT_EQ(result.status, output_status::cannot_open);
  EXPECT_EQ(result.reason, GetParam().reason);
  EXPECT_EQ(temp.entries(), before);
}

// The reasons are the system's error texts, except "not a regular file". A name of 300 bytes is
// over the usual limit of 255, and the link in the last case points at itself, so following it
// never ends.
INSTANTIATE_TEST_SUITE_P(
    Names, OutputRefused,
    testing::Values(
        RefusalCase{"a directory",
                    [](const temp_directory& temp) {
                      temp.write("cypress.bin/kept", "x");
                      return temp.file("cypress.bin");
                    },
                    "Is a directory"},
        RefusalCase{"an empty directory",  // which a rename would replace
                    [](const temp_directory& temp) {
                      mkdir(temp.file("dut.bin").c_str(), 0777);
                      return temp.file("dut.bin");
                    },
                    "Is a directory"},
        RefusalCase{"a FIFO, which must not wait for a reader",
                    [](const temp_directory& temp) {
                      mkfifo(temp.file("dut.bin").c_str(), 0666);
                      return temp.file("dut.bin");
                    },
                    "not a regular file"},
        RefusalCase{"a link to a FIFO",
                    [](const temp_directory& temp) {
                      mkfifo(temp.file("fifo").c_str(), 0666);
                      symlink("fifo", temp.file("dut.bin").c_str());
                      return temp.file("dut.bin");
                    },
                    "not a regular file"},
        RefusalCase{"a missing folder",
                    [](const temp_directory& temp) { return temp.file("no/such/dut.bin"); },
                    "No such file or directory"},
        RefusalCase{"an overlong name",
                    [](const temp_directory& temp) { return temp.file(std::string(300, 'n')); },
                    "File name too long"},
        RefusalCase{"a loop of links",
                    [](const temp_directory& temp) {
                      symlink("dut.bin", temp.file("dut.bin").c_str());
                      return temp.file("dut.bin");
                    },
                    "Too many levels of symbolic links"}));

TEST(WriteOutputFile, ARefusedDirectoryAndFileStayAsTheyWere) {
  const temp_directory temp;
  temp.write("locked/dut.bin", "old");
  temp.write("readonly.bin", "old");
  // Under root the child becomes user 65534 and must still get into this directory; with it open
  // to everyone, the refusals come from the locked folder and the read-only file alone.
  chmod(temp.path().c_str(), 0777);
  chmod(temp.file("locked").c_str(), 0555);
  chmod(temp.file("readonly.bin").c_str(), 0444);
  // An expectation that fails in the child would be lost with its memory, so the three results are
  // folded into one bool.
  EXPECT_TRUE(in_child([&] {
    const output_result locked = write_output_file(temp.file("locked/new.bin"), image);
    const output_result in_locked = write_output_file(temp.file("locked/dut.bin"), image);
    const output_result readonly = write_output_file(temp.file("readonly.bin"), image);
    return locked.status == output_status::cannot_open && locked.reason == "Permission denied" &&
           in_locked.status == output_status::cannot_open &&
           readonly.status == output_status::cannot_open && readonly.reason == "Permission denied";
  }));
  // Without the write bit on the folder, a user other than root could not delete the files in it
  // afterwards.
  chmod(temp.file("locked").c_str(), 0755);
  EXPECT_EQ(temp.entries("locked"), std::vector<std::string>{"dut.bin"});
  EXPECT_EQ(temp.read("locked/dut.bin"), "old");
  EXPECT_EQ(temp.read("readonly.bin"), "old");
}

TEST(WriteOutputFile, AFileSizeLimitFailsTheWriteAndKeepsTheOldFile) {
  const temp_directory temp;
  temp.write("cypress.bin", "old");
  chmod(temp.path().c_str(), 0777);
  // The child may be another user: without write permission on the file the result would be
  // cannot_open, and the limit would not be reached.
  chmod(temp.file("cypress.bin").c_str(), 0666);
  // The image has 300 bytes and the limit is 100, so the open succeeds and the failure comes while
  // writing.
  EXPECT_TRUE(in_child(
      [&] {
        const output_result result = write_output_file(temp.file("cypress.bin"), image);
        return result.status == output_status::cannot_write && result.reason == "File too large";
      },
      100));
  EXPECT_EQ(temp.read("cypress.bin"), "old");
  // The partly written temporary must be gone as well.
  EXPECT_EQ(temp.entries(), std::vector<std::string>{"cypress.bin"});
}

TEST(WriteOutputFile, ACharacterDeviceIsWrittenToNotReplaced) {
  if (!S_ISCHR(mode_of("/dev/full"))) GTEST_SKIP() << "no /dev/full here";
  // /dev/full can be opened but answers every write with "no space", which puts the failure in the
  // write step.
  const output_result full = write_output_file("/dev/full", std::string_view("x"));
  EXPECT_EQ(full.status, output_status::cannot_write);
  EXPECT_EQ(full.reason, "No space left on device");
  // A rename over the device would have left a regular file at its name.
  EXPECT_TRUE(S_ISCHR(mode_of("/dev/full")));
  EXPECT_EQ(write_output_file("/dev/null", image).status, output_status::written);
  EXPECT_TRUE(S_ISCHR(mode_of("/dev/null")));
}

TEST(WriteCopy, NamesTheFileAndTheReasonOnStandardError) {
  const temp_directory temp;
  mkdir(temp.file("cypress.bin").c_str(), 0777);
  testing::internal::CaptureStderr();
  // One failure at the open, one at the write and one success: the third call adds no line, and
  // the failures before it do not keep its file from being written.
  write_copy(temp.file("cypress.bin"), image);
  write_copy("/dev/full", image);
  write_copy(temp.file("dut.bin"), image);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            temp.file("cypress.bin") + ": cannot open: Is a directory\n" +
                "/dev/full: cannot write: No space left on device\n");
  EXPECT_EQ(temp.read_bytes("dut.bin"), image);
}

}  // namespace
