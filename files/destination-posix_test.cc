// Where a write goes on POSIX systems: /dev/null and sysfs written in place,
// owners and modes kept, another user's link in a sticky folder refused:
// Linux only (Windows' devices and streams in tests/windows/cases).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "files/destination.h"
#include "files/posix_test_support.h"

namespace {

namespace fs = std::filesystem;

bool found_in_place(const std::string& path) {
  destination where;
  EXPECT_FALSE(find_destination(path, where)) << path;
  return where.in_place;
}

TEST(FindDestination, WritesDevicesAndSysfsFilesInPlace) {
  const temp_directory temp;
  temp.write("regular", "x");
  fs::create_symlink(temp.file("regular"), temp.file("link-to-regular"));
  fs::create_symlink("/dev/null", temp.file("link-to-device"));
  EXPECT_FALSE(found_in_place(temp.file("regular")));
  EXPECT_FALSE(found_in_place(temp.file("link-to-regular")));
  EXPECT_FALSE(found_in_place(temp.file("missing")));
  EXPECT_TRUE(found_in_place("/dev/null"));
  EXPECT_TRUE(found_in_place(temp.file("link-to-device")));
  // sysfs shows an at24 EEPROM's "eeprom" file as a regular file that
  // cannot be renamed over; any sysfs file shows that it is recognised.
  if (fs::is_regular_file("/sys/kernel/notes")) {
    EXPECT_TRUE(found_in_place("/sys/kernel/notes"));
  }
}

struct stat status_of(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0);
  return status;
}

// Root writing through the user's link to the user's file leaves it the
// user's, with its permission bits and nothing more: no setuid bit, no
// setgid bit on a file root now wrote.
TEST(WriteDestination, AReplacedFileKeepsItsOwnerAndOnlyItsPermissionBits) {
  SKIP_UNLESS_ROOT();
  const temp_directory temp;
  temp.write("notes", "secret");
  temp.write("cypress.bin", "old");
  chmod(temp.file("notes").c_str(), 0600);
  chmod(temp.file("cypress.bin").c_str(), 06777);
  for (const char* name : {"notes", "cypress.bin"}) {
    ASSERT_EQ(chown(temp.file(name).c_str(), other_user, other_user), 0);
  }
  plant_link("notes", temp.file("dut.bin"), other_user);
  const std::vector<uint8_t> bytes = counting_bytes(10);
  for (const char* name : {"dut.bin", "cypress.bin"}) {
    destination where;
    ASSERT_FALSE(find_destination(temp.file(name), where));
    EXPECT_FALSE(write_destination(where, bytes));
  }
  EXPECT_EQ(temp.read_bytes("notes"), bytes);
  EXPECT_EQ(status_of(temp.file("notes")).st_uid, other_user);
  EXPECT_EQ(status_of(temp.file("notes")).st_gid, other_user);
  EXPECT_EQ(status_of(temp.file("notes")).st_mode & 07777, 0600u);
  EXPECT_EQ(status_of(temp.file("cypress.bin")).st_uid, other_user);
  EXPECT_EQ(status_of(temp.file("cypress.bin")).st_mode & 07777, 0777u);
}

// /etc/passwd stands for any file the link's maker wants written.
TEST(FindDestination, RefusesAnotherUsersLinkInASharedFolder) {
  SKIP_UNLESS_ROOT();
  const temp_directory temp;
  temp.write("victim", "kept");
  make_shared_folder(temp.file("pub"));
  plant_link(temp.file("victim"), temp.file("pub/cypress.bin"), other_user);
  destination where;
  const std::optional<file_failure> failure = find_destination(temp.file("pub/cypress.bin"), where);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->reason(), "Permission denied");
  EXPECT_EQ(failure->step, file_step::open);
  EXPECT_EQ(temp.read("victim"), "kept");
}

}  // namespace
