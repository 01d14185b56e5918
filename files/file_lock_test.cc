#include "files/file_lock.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "files/test_support.h"

namespace {

TEST(FileLock, LivesBesideTheFile) {
  EXPECT_EQ(lock_file_name("/board/dut.eeprom"), "/board/.dut.eeprom.lock");
  EXPECT_EQ(lock_file_name("dut.eeprom"), "./.dut.eeprom.lock");
}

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
  EXPECT_EQ(mine.lock(path), 0);
  EXPECT_EQ(temp.read("mark"), "child done");
  EXPECT_TRUE(child.finished_well());
}

TEST(FileLock, ReleasedWhenDestroyed) {
  const temp_directory temp;
  const std::string path = temp.file("dut.eeprom");
  {
    file_lock first;
    ASSERT_EQ(first.lock(path), 0);
  }
  file_lock second;
  EXPECT_EQ(second.lock(path), 0);
}

TEST(FileLock, FailsWithTheReasonWhereNoLockFileCanBeMade) {
  const temp_directory temp;
  file_lock lock;
  EXPECT_EQ(lock.lock(temp.file("missing/dut.eeprom")), ENOENT);
}

}  // namespace
