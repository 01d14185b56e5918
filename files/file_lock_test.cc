#include "files/file_lock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "files/files.h"
#include "files/test_support.h"

namespace {

TEST(FileLock, LivesBesideTheFile) {
  EXPECT_EQ(lock_file_path("/board/dut.eeprom"), join_path("/board", ".dut.eeprom.lock"));
  EXPECT_EQ(lock_file_path("dut.eeprom"), join_path(".", ".dut.eeprom.lock"));
}

// A name of 250 bytes leaves no room for ".NAME.lock": the lock's name is
// fitted, and two such names that share their first bytes keep two locks.
TEST(FileLock, LongNamesGetLocksOfTheirOwn) {
  const std::string first = std::string(249, 'n') + "1";
  const std::string second = std::string(249, 'n') + "2";
  EXPECT_EQ(lock_file_name(first).size(), 255u);
  EXPECT_NE(lock_file_name(first), lock_file_name(second));
  EXPECT_EQ(lock_file_name(std::string(249, 'n')), "." + std::string(249, 'n') + ".lock");
  const temp_directory temp;
  for (const std::string& name : {first, second}) {
    temp.write(name, "x");
  }
  file_lock one;
  file_lock two;
  EXPECT_FALSE(one.lock(place_of(temp.file(first))));
  EXPECT_FALSE(two.lock(place_of(temp.file(second)), std::chrono::milliseconds(30)));
  EXPECT_EQ(temp.entries().size(), 4u);
}

TEST(FileLock, ReleasedWhenDestroyed) {
  const temp_directory temp;
  const std::string path = temp.file("dut.eeprom");
  {
    file_lock first;
    ASSERT_FALSE(first.lock(place_of(path)));
  }
  file_lock second;
  EXPECT_FALSE(second.lock(place_of(path)));
}

}  // namespace
