#include "files/file_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "files/test_support.h"

namespace {

TEST(FileLock, LivesBesideTheFile) {
  EXPECT_EQ(lock_file_name("/board/dut.eeprom"), "/board/.dut.eeprom.lock");
  EXPECT_EQ(lock_file_name("dut.eeprom"), "./.dut.eeprom.lock");
}

// A child holds the lock for a while; the parent's lock must wait for it, and
// the child's mark must be complete by then.
TEST(FileLock, ASecondProcessWaitsForTheFirst) {
  const temp_directory temp;
  const std::string path = temp.file("dut.eeprom");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  if (child == 0) {
    file_lock held;
    if (held.lock(path) != 0) _exit(1);
    if (write(ready[1], "x", 1) != 1) _exit(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    temp.write("mark", "child done");
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  file_lock mine;
  EXPECT_EQ(mine.lock(path), 0);
  EXPECT_EQ(temp.read("mark"), "child done");
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(status, 0);
  close(ready[0]);
  close(ready[1]);
}

TEST(FileLock, ReleasedWhenDestroyed) {
  const temp_directory temp;
  const std::string path = temp.file("dut.eeprom");
  { file_lock first; ASSERT_EQ(first.lock(path), 0); }
  file_lock second;
  EXPECT_EQ(second.lock(path), 0);
}

TEST(FileLock, FailsWithTheReasonWhereNoLockFileCanBeMade) {
  const temp_directory temp;
  file_lock lock;
  EXPECT_EQ(lock.lock(temp.file("missing/dut.eeprom")), ENOENT);
}

}  // namespace
