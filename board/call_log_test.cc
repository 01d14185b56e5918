/*
 * Checks the exact text of log lines and then the file they go to, in a temporary directory:
 * created, appended to, and reached through links.
 */
#include "board/call_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <limits>

#include "board/test_support.h"
#include "files/posix_test_support.h"

namespace {

TEST(CallLogLine, NameThenSignedDecimalArguments) {
  EXPECT_EQ(call_log_line(kx_operation::read_i2c_device, {0, 80, 0, 256, 8}),
            "KxBoardReadI2CDEVICE 0 80 0 256 8\n");
  EXPECT_EQ(call_log_line(kx_operation::shutdown, {}), "KxBoardShutdown\n");
  // The smallest and largest int32_t show that no argument is printed as unsigned or in
  // hexadecimal.
  EXPECT_EQ(call_log_line(kx_operation::write_dut_eeprom,
                          {-1, std::numeric_limits<int32_t>::min(), 0x7FFFFFFF}),
            "KxBoardWriteDutEEPROM -1 -2147483648 2147483647\n");
}

TEST(AppendCallLog, CreatesThenAppends) {
  const temp_directory temp;
  append_call_log(temp.file("calls.log"), "KxBoardEnum\n");
  append_call_log(temp.file("calls.log"), "KxBoardShutdown\n");
  EXPECT_EQ(temp.read("calls.log"), "KxBoardEnum\nKxBoardShutdown\n");
}

// Another user's link in a shared folder is refused, as the kernel refuses
// it where fs.protected_symlinks is 1; the user's own link is followed.
TEST(AppendCallLog, FollowsLinksOnlyWhereTheKernelWould) {
  const temp_directory temp;
  ASSERT_EQ(symlink("logs/calls.log", temp.file("mine.log").c_str()), 0);
  temp.write("logs/calls.log", "");
  // An empty optional means the line was written.
  EXPECT_FALSE(append_call_log(temp.file("mine.log"), "KxBoardEnum\n"));
  EXPECT_EQ(temp.read("logs/calls.log"), "KxBoardEnum\n");
  // The checks above run for any user; only giving a link to another owner needs root.
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a link another owner";
  make_shared_folder(temp.file("pub"));
  plant_link(temp.file("logs/calls.log"), temp.file("pub/calls.log"), other_user);
  EXPECT_EQ(append_call_log(temp.file("pub/calls.log"), "KxBoardShutdown\n"),
            temp.file("pub/calls.log") + ": cannot open: Permission denied");
  // Still the one line from the first half: the refused call wrote nothing through the link.
  EXPECT_EQ(temp.read("logs/calls.log"), "KxBoardEnum\n");
}

}  // namespace
