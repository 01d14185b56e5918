// The lock between processes, shown with fork, and a folder's modes: Linux
// only (the Windows lock is shown between two handles in
// file_lock-win32_test.cc).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>

#include "files/file_lock.h"
#include "files/posix_test_support.h"

namespace {

// The parent's lock must wait for the child's, whose mark must be complete
// by then.
TEST(FileLock, ASecondProcessWaitsForTheFirst) {
  const temp_directory temp;
  const std::string path = temp.file("dut.eeprom");
  const child_holding_lock child(path, [&] {
    temp.write("mark", "child done");
    return true;
  });
  file_lock mine;
  EXPECT_FALSE(mine.lock(place_of(path)));
  EXPECT_EQ(temp.read("mark"), "child done");
  EXPECT_TRUE(child.finished_well());
}

// Anyone who may read the lock file can hold it: the wait has an end, and
// the failure names the lock.
TEST(FileLock, GivesUpOnALockHeldPastItsPatience) {
  const temp_directory temp;
  const std::string path = temp.file("dut.eeprom");
  const child_holding_lock child(path, [] { return true; });
  file_lock mine;
  const auto start = std::chrono::steady_clock::now();
  const std::optional<file_failure> failure =
      mine.lock(place_of(path), std::chrono::milliseconds(30));
  const auto waited = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->reason(), temp.file(".dut.eeprom.lock") + " is held by another process");
  EXPECT_GE(waited, std::chrono::milliseconds(30));
  EXPECT_LT(waited, std::chrono::milliseconds(150));
  EXPECT_TRUE(child.finished_well());
  EXPECT_FALSE(mine.lock(place_of(path), std::chrono::milliseconds(30)));  // free again
}

// A folder the user may not write takes no lock file: the lock fails with why.
TEST(FileLock, FailsWithTheReasonWhereNoLockFileCanBeMade) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes any folder";
  const temp_directory temp;
  temp.write("board/dut.eeprom", "x");
  ASSERT_EQ(chmod(temp.file("board").c_str(), 0555), 0);
  file_lock lock;
  const std::optional<file_failure> failure = lock.lock(place_of(temp.file("board/dut.eeprom")));
  chmod(temp.file("board").c_str(), 0755);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->error, EACCES);
}

}  // namespace
