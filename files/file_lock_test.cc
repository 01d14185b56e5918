/*
 * Checks the lock file's name, the release by the destructor and the errno of a lock file that
 * cannot be made, with no second process involved.
 */
#include "files/file_lock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "files/test_support.h"

namespace {

TEST(FileLock, LivesBesideTheFile) {
  EXPECT_EQ(lock_file_name("/board/dut.eeprom"), "/board/.dut.eeprom.lock");
  EXPECT_EQ(lock_file_name("dut.eeprom"), "./.dut.eeprom.lock");
}

TEST(FileLock, ReleasedWhenDestroyed) {
  const temp_directory temp;
  const std::string path = temp.file("dut.eeprom");
  {
    file_lock first;
    ASSERT_FALSE(first.lock(path));
  }
  file_lock second;
  EXPECT_FALSE(second.lock(path));
}

// The folder "missing" is never made, so the errno of the open comes through.
TEST(FileLock, FailsWithTheReasonWhereNoLockFileCanBeMade) {
  const temp_directory temp;
  file_lock lock;
  EXPECT_EQ(lock.lock(temp.file("missing/dut.eeprom"))->error, ENOENT);
}

}  // namespace
