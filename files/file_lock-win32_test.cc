// LockFileEx locks belong to a handle: two locks of one file, even in one
// process, take turns, which shows what two writers see.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "files/file_lock.h"
#include "files/files.h"
#include "files/test_support.h"

namespace {

TEST(WindowsFileLock, IsExclusiveBetweenTwoHandles) {
  const temp_directory temp;
  const std::string path = temp.file("dut.eeprom");
  file_lock second;
  {
    file_lock first;
    ASSERT_FALSE(first.lock(place_of(path)));
    const std::optional<file_failure> failure =
        second.lock(place_of(path), std::chrono::milliseconds(30));
    ASSERT_TRUE(failure);
    // Named as Windows writes a path, whatever the separators it was found by.
    EXPECT_EQ(failure->reason(),
              native_path(temp.file(".dut.eeprom.lock")) + " is held by another process");
  }
  EXPECT_FALSE(
      second.lock(place_of(path), std::chrono::milliseconds(30)));  // free once the first is gone
}

}  // namespace
