// Windows' own reasons for a file that another program holds: an operator
// reads that the file is in use, and closes the other program, instead of
// checking permissions.
#include <gtest/gtest.h>

#include <string>

#include "files/error_text.h"
#include "files/open_file.h"
#include "files/test_support.h"
#include "files/windows_api.h"

namespace {

constexpr const char* in_use =
    "The process cannot access the file because it is being used by another process";
constexpr const char* locked =
    "The process cannot access the file because another process has locked a portion of the "
    "file";

// Another program's handle of the file, closed with the test.
class held_file {
 public:
  held_file(const std::string& path, DWORD share)
      : handle_(CreateFileW(wide_text(path).c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr,
                            OPEN_EXISTING, 0, nullptr)) {
    EXPECT_NE(handle_, INVALID_HANDLE_VALUE) << path;
  }
  ~held_file() { CloseHandle(handle_); }
  held_file(const held_file&) = delete;
  held_file& operator=(const held_file&) = delete;

 private:
  HANDLE handle_;
};

TEST(WindowsReasons, AFileHeldOpenWithoutSharingIsInUse) {
  const temp_directory temp;
  temp.write("cy.txt", "vid=1\n");
  const held_file other(temp.file("cy.txt"), 0);
  const owned_handle file = open_file(temp.file("cy.txt"), O_RDONLY);
  ASSERT_FALSE(file.is_open());
  EXPECT_EQ(file.failure().reason(), in_use);
  // The same from an open folder, as the board opens its files.
  file_place place = place_of(temp.file("cy.txt"));
  EXPECT_EQ(open_place(place, O_RDONLY).failure().reason(), in_use);
}

// A transfer into a range that another process has locked fails with
// ERROR_LOCK_VIOLATION, and its native call with STATUS_FILE_LOCK_CONFLICT;
// Wine locks ranges only against other locks, so the reasons are shown
// from the codes.
TEST(WindowsReasons, AreWindowsOwnWordsForTheirCodes) {
  constexpr NTSTATUS status_sharing_violation = static_cast<NTSTATUS>(0xC0000043);
  constexpr NTSTATUS status_file_lock_conflict = static_cast<NTSTATUS>(0xC0000054);
  EXPECT_EQ(error_text(errno_for(ERROR_SHARING_VIOLATION)), in_use);
  EXPECT_EQ(error_text(errno_for_status(status_sharing_violation)), in_use);
  EXPECT_EQ(error_text(errno_for(ERROR_LOCK_VIOLATION)), locked);
  EXPECT_EQ(error_text(errno_for_status(status_file_lock_conflict)), locked);
  EXPECT_EQ(error_text(errno_for(ERROR_ACCESS_DENIED)), "Permission denied");
  EXPECT_EQ(error_text(errno_for(ERROR_FILE_NOT_FOUND)), "No such file or directory");
}

}  // namespace
