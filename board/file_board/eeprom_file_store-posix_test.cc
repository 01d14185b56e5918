// EEPROM files where POSIX shows more: modes and the umask, links, devices
// (/dev/zero, /dev/full), FIFOs, a file size limit, sparse files, owners,
// and writers in other processes (fork): Linux only.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "board/file_board/eeprom_file_store_test.h"
#include "files/posix_test_support.h"
#include "files/replacement.h"

namespace {

namespace fs = std::filesystem;

mode_t mode_of(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

// Others could rewrite an image, or make it too large for the next write.
TEST_F(EepromFileStore, WhatTheLibraryMakesIsNeverWritableByOthers) {
  const mode_t old_umask = umask(0);
  const std::string written = write(std::vector<uint8_t>{0xC0});
  umask(old_umask);
  ASSERT_EQ(written, "done");
  EXPECT_EQ(mode_of(temp.file("board")), 0775u);
  EXPECT_EQ(mode_of(temp.file("board/cypress.eeprom")), 0664u);
  EXPECT_EQ(mode_of(temp.file("board/.cypress.eeprom.lock")), 0664u);
}

// The board directory is opened once: what its path names afterwards is
// not where the writes go.
TEST_F(EepromFileStore, WritesGoToTheDirectoryAsItWasOpened) {
  temp.write("victim", "kept");
  temp.write("board/board.txt", "");
  eeprom_file cypress(board(), "cypress.eeprom");
  fs::rename(temp.file("board"), temp.file("opened"));
  fs::create_directories(temp.file("board"));
  fs::create_symlink(temp.file("victim"), temp.file("board/cypress.eeprom"));
  ASSERT_EQ(said(cypress.write(std::vector<uint8_t>{1})), "done");
  EXPECT_EQ(temp.read("victim"), "kept");
  EXPECT_EQ(temp.read_bytes("opened/cypress.eeprom")[0], 1);
}

TEST_F(EepromFileStore, ReplacementLeavesNoOtherFileAndKeepsThePermissions) {
  temp.write("board/cypress.eeprom", erased);
  fs::permissions(temp.file("board/cypress.eeprom"), fs::perms(0640));
  ASSERT_EQ(write(counting_bytes(100)), "done");
  EXPECT_EQ(temp.entries("board"), lock_and_eeprom);
  EXPECT_EQ(fs::status(temp.file("board/cypress.eeprom")).permissions(), fs::perms(0640));
}

// The file size limit makes the new image fail half-way, which no permission
// check can prevent, not even root's.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, old_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  sighandler_t old_handler_{};
};

TEST_F(EepromFileStore, AFailedWriteKeepsTheOldImageAndLeavesNoPartialFile) {
  const std::vector<uint8_t> old_image = counting_bytes(KX_EEPROM_SIZE);
  temp.write("board/cypress.eeprom", old_image);
  {
    const FileSizeLimit limit(100);
    EXPECT_EQ(write(std::vector<uint8_t>(KX_EEPROM_SIZE, 0)),
              temp.file("board/cypress.eeprom") + ": cannot write: File too large");
  }
  EXPECT_EQ(temp.read_bytes("board/cypress.eeprom"), old_image);
  EXPECT_EQ(temp.entries("board"), lock_and_eeprom);
}

TEST_F(EepromFileStore, ALinkToARegularFileUpdatesTheFileAndKeepsTheLink) {
  temp.write("images/cy.bin", erased);
  fs::create_directories(temp.file("board"));
  fs::create_symlink("../images/cy.bin", temp.file("board/cypress.eeprom"));
  ASSERT_EQ(write(std::vector<uint8_t>{7}), "done");
  EXPECT_TRUE(fs::is_symlink(temp.file("board/cypress.eeprom")));
  EXPECT_EQ(temp.read_bytes("images/cy.bin")[0], 7);
  EXPECT_EQ(temp.entries("images"), (std::vector<std::string>{".cy.bin.lock", "cy.bin"}));
  EXPECT_EQ(read()[0], 7);
}

TEST_F(EepromFileStore, ADanglingLinkGetsItsFile) {
  fs::create_directories(temp.file("board"));
  fs::create_directories(temp.file("images"));
  fs::create_symlink("../images/cy.bin", temp.file("board/cypress.eeprom"));
  ASSERT_EQ(write(std::vector<uint8_t>{7}), "done");
  EXPECT_TRUE(fs::is_symlink(temp.file("board/cypress.eeprom")));
  EXPECT_EQ(temp.read_bytes("images/cy.bin").size(), size_t{KX_EEPROM_SIZE});
}

// A device file stands for an EEPROM that cannot be replaced by a new file:
// /dev/zero reads as zeros and takes any write, so it shows both directions.
TEST_F(EepromFileStore, ADeviceIsReadAndWrittenInPlace) {
  fs::create_directories(temp.file("board"));
  fs::create_symlink("/dev/zero", temp.file("board/dut.eeprom"));
  EXPECT_EQ(read("dut.eeprom"), std::vector<uint8_t>(KX_EEPROM_SIZE, 0));
  ASSERT_EQ(write(counting_bytes(KX_EEPROM_SIZE), "dut.eeprom"), "done");
  EXPECT_EQ(fs::read_symlink(temp.file("board/dut.eeprom")), "/dev/zero");
  EXPECT_EQ(temp.entries("board"), std::vector<std::string>{"dut.eeprom"});
}

// Each file that cannot be an EEPROM fails the read and the write at once,
// with its reason; a FIFO is never waited on.
TEST_F(EepromFileStore, WhatCannotBeAnEepromSaysWhy) {
  fs::create_directories(temp.file("board/folder"));
  ASSERT_EQ(mkfifo(temp.file("board/fifo").c_str(), 0666), 0);
  temp.write("board/file", "x");
  const std::string board = temp.file("board/");
  const struct {
    const char* location;
    std::string read_line;
    std::string write_line;
  } cases[] = {
      {"folder", board + "folder: cannot read: Is a directory",
       board + "folder: cannot write: Is a directory"},
      {"fifo", board + "fifo: cannot read: not a regular file",
       board + "fifo: cannot write: not a regular file"},
      {"file/below", board + "file/below: cannot read: Not a directory",
       board + "file/below: cannot write: Not a directory"},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes(KX_EEPROM_SIZE);
    EXPECT_EQ(said(at(c.location).read(bytes)), c.read_line);
    EXPECT_EQ(write(erased, c.location), c.write_line);
  }
  EXPECT_EQ(temp.entries("board"), (std::vector<std::string>{"fifo", "file", "folder"}));
}

TEST_F(EepromFileStore, AFullDeviceSaysSo) {
  fs::create_directories(temp.file("board"));
  fs::create_symlink("/dev/full", temp.file("board/dut.eeprom"));
  EXPECT_EQ(write(erased, "dut.eeprom"),
            temp.file("board/dut.eeprom") + ": cannot write: No space left on device");
}

// Another user's temporary is not this user's to remove.
TEST_F(EepromFileStore, AnotherUsersTemporaryStays) {
  SKIP_UNLESS_ROOT();
  temp.write("board/cypress.eeprom", erased);
  const std::string others = temporary_name("cypress.eeprom");
  temp.write("board/" + others, "another user's");
  ASSERT_EQ(chown(temp.file("board/" + others).c_str(), other_user, other_user), 0);
  ASSERT_EQ(write(std::vector<uint8_t>{1}), "done");
  std::vector<std::string> expected = lock_and_eeprom;
  expected.push_back(others);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(temp.entries("board"), expected);
}

// Any user who may read the lock file can hold its lock; the write waits
// its patience and then fails, saying so, with the image as it was.
TEST_F(EepromFileStore, ALockHeldByAnotherProcessFailsTheWriteInTime) {
  temp.write("board/cypress.eeprom", erased);
  const std::string path = temp.file("board/cypress.eeprom");
  const child_holding_lock other(path, [] { return true; });
  eeprom_file impatient(board(), "cypress.eeprom", std::chrono::milliseconds(20));
  EXPECT_EQ(said(impatient.write(std::vector<uint8_t>{1})),
            path + ": cannot write: " + temp.file("board/.cypress.eeprom.lock") +
                " is held by another process");
  EXPECT_TRUE(other.finished_well());
  EXPECT_EQ(temp.read_bytes("board/cypress.eeprom"), erased);
}

// A sparse file of a gigabyte costs nothing to make and would cost seconds
// and a gigabyte of memory to read whole.
TEST_F(EepromFileStore, ARegularFileLargerThanTheBoundIsRefusedUnread) {
  const std::string path = temp.file("board/cypress.eeprom");
  temp.write("board/cypress.eeprom", "");
  ASSERT_EQ(truncate(path.c_str(), eeprom_file_max_size), 0);
  ASSERT_EQ(write(std::vector<uint8_t>{1}), "done");  // at the bound: written
  EXPECT_EQ(fs::file_size(path), static_cast<uintmax_t>(eeprom_file_max_size));
  ASSERT_EQ(truncate(path.c_str(), off_t{1} << 30), 0);
  EXPECT_EQ(write(std::vector<uint8_t>{2}), path + ": cannot read: larger than 1048576 bytes");
  EXPECT_EQ(fs::file_size(path), uintmax_t{1} << 30);
  EXPECT_EQ(read()[0], 1);  // a read takes only the EEPROM's bytes, as ever
}

// Someone's link in a shared folder leads nowhere this user writes; in a
// board that a group shares, only the user's and root's links are followed.
TEST_F(EepromFileStore, LinksOfOthersWhereOthersWriteAreNotFollowed) {
  SKIP_UNLESS_ROOT();
  temp.write("victim", "kept");
  make_shared_folder(temp.file("board/pub"));
  plant_link(temp.file("victim"), temp.file("board/pub/dut.eeprom"), other_user);
  EXPECT_EQ(write(std::vector<uint8_t>{1}, "pub/dut.eeprom"),
            temp.file("board/pub/dut.eeprom") + ": cannot write: Permission denied");
  ASSERT_EQ(chmod(temp.file("board").c_str(), 02770), 0);
  ASSERT_EQ(chown(temp.file("board").c_str(), 0, other_user), 0);
  plant_link(temp.file("victim"), temp.file("board/dut.eeprom"), other_user);
  EXPECT_EQ(write(std::vector<uint8_t>{1}, "dut.eeprom"),
            temp.file("board/dut.eeprom") + ": cannot write: Permission denied");
  EXPECT_EQ(temp.read("victim"), "kept");
  EXPECT_TRUE(fs::is_symlink(temp.file("board/dut.eeprom")));
  plant_link(temp.file("victim"), temp.file("board/cypress.eeprom"), 0);
  EXPECT_EQ(write(std::vector<uint8_t>{1}, "cypress.eeprom"), "done");
  EXPECT_EQ(temp.read_bytes("victim").size(), size_t{KX_EEPROM_SIZE});
}

// Another writer holds the lock while it puts a longer image in place: this
// write must wait and then build on that image, not undo the bytes past its
// own end.
TEST_F(EepromFileStore, WritersOfOneFileTakeTurns) {
  temp.write("board/cypress.eeprom", erased);
  const std::string path = temp.file("board/cypress.eeprom");
  const child_holding_lock other_writer(
      path, [&] { return !replace_file(place_of(path), counting_bytes(KX_EEPROM_SIZE)); });
  ASSERT_EQ(write(std::vector<uint8_t>{0xAA}), "done");
  EXPECT_TRUE(other_writer.finished_well());
  std::vector<uint8_t> expected = counting_bytes(KX_EEPROM_SIZE);
  expected[0] = 0xAA;
  EXPECT_EQ(temp.read_bytes("board/cypress.eeprom"), expected);
}

constexpr uid_t ordinary_user = 65534;  // nobody

// Runs check as a user who is not root (root writes any file, as on any
// file system): in a child that gives up root when the test runs as root.
void as_ordinary_user(const std::function<bool()>& check) {
  if (geteuid() != 0) {
    EXPECT_TRUE(check());
    return;
  }
  const pid_t child = fork();
  if (child == 0) {
    _exit(setgid(ordinary_user) == 0 && setuid(ordinary_user) == 0 && check() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(status, 0);
}

// A write-protected file stands for a write-protected chip, and a folder
// that cannot be written keeps its EEPROM as it is.
TEST_F(EepromFileStore, AReadOnlyFileOrFolderIsNotReplaced) {
  temp.write("board/dut.eeprom", erased);
  temp.write("locked/dut.eeprom", erased);
  fs::permissions(temp.path(), fs::perms(0755));
  fs::permissions(temp.file("board"), fs::perms(0755));
  fs::permissions(temp.file("board/dut.eeprom"), fs::perms(0444));
  fs::permissions(temp.file("locked"), fs::perms(0555));
  fs::permissions(temp.file("locked/dut.eeprom"), fs::perms(0666));
  const bool as_root = geteuid() == 0;
  if (as_root) {  // the boards of the user the check runs as
    for (const char* folder : {"board", "board/dut.eeprom", "locked", "locked/dut.eeprom"}) {
      ASSERT_EQ(chown(temp.file(folder).c_str(), ordinary_user, ordinary_user), 0);
    }
  }
  as_ordinary_user([&] {
    const bool file_refused = write(std::vector<uint8_t>{1}, "dut.eeprom") ==
                              temp.file("board/dut.eeprom") + ": cannot write: Permission denied";
    eeprom_file locked(board("locked"), "dut.eeprom");
    const bool folder_refused =
        said(locked.write(std::vector<uint8_t>{1})) ==
        temp.file("locked/dut.eeprom") + ": cannot write: Permission denied";
    return file_refused && folder_refused;
  });
  EXPECT_EQ(temp.read_bytes("board/dut.eeprom"), erased);
  EXPECT_EQ(temp.read_bytes("locked/dut.eeprom"), erased);
  EXPECT_EQ(temp.entries("board"), std::vector<std::string>{"dut.eeprom"});
  EXPECT_EQ(temp.entries("locked"), std::vector<std::string>{"dut.eeprom"});

  if (as_root) {  // root writes its own board's, and the file keeps its bits
    ASSERT_EQ(chown(temp.file("board").c_str(), 0, 0), 0);
    ASSERT_EQ(write(std::vector<uint8_t>{1}, "dut.eeprom"), "done");
    EXPECT_EQ(fs::status(temp.file("board/dut.eeprom")).permissions(), fs::perms(0444));
  }
}

}  // namespace
