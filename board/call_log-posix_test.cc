// The log where POSIX shows more: its mode whatever the umask, links, and
// the files someone else planted in a shared folder (chown, mkfifo, sticky
// folders): Linux only.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "board/call_log.h"
#include "files/posix_test_support.h"

namespace {

// Appends line to the log at path, named by the path in its lines.
std::optional<std::string> append(const std::string& path, const std::string& line) {
  return append_call_log(path, path, line);
}

// Made never writable by others, whatever the umask.
TEST(PosixCallLog, IsMadeNeverWritableByOthers) {
  const temp_directory temp;
  const mode_t old_umask = umask(0);
  append(temp.file("calls.log"), "KxBoardEnum\n");
  umask(old_umask);
  struct stat status {};
  ASSERT_EQ(stat(temp.file("calls.log").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0664u);
}

// Another user's link in a shared folder is refused, as the kernel refuses
// it where fs.protected_symlinks is 1; the user's own link is followed.
TEST(PosixCallLog, FollowsLinksOnlyWhereTheKernelWould) {
  const temp_directory temp;
  ASSERT_EQ(symlink("logs/calls.log", temp.file("mine.log").c_str()), 0);
  temp.write("logs/calls.log", "");
  EXPECT_FALSE(append(temp.file("mine.log"), "KxBoardEnum\n"));
  EXPECT_EQ(temp.read("logs/calls.log"), "KxBoardEnum\n");
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a link another owner";
  make_shared_folder(temp.file("pub"));
  plant_link(temp.file("logs/calls.log"), temp.file("pub/calls.log"), other_user);
  EXPECT_EQ(append(temp.file("pub/calls.log"), "KxBoardShutdown\n"),
            temp.file("pub/calls.log") + ": cannot open: Permission denied");
  EXPECT_EQ(temp.read("logs/calls.log"), "KxBoardEnum\n");
}

struct PlantedCase {
  const char* what;
  mode_t folder_mode;
  bool fifo;        // else a regular file
  bool others_own;  // else the user's own
  bool refused;     // else written
};

void PrintTo(const PlantedCase& c, std::ostream* out) { *out << c.what; }

class PlantedLog : public testing::TestWithParam<PlantedCase> {};

// The kernel's protected_fifos and protected_regular at level 2, whatever
// the settings: someone else's file where the log is to be made, in a
// sticky folder that others or a group may write, could read root's calls.
TEST_P(PlantedLog, IsOpenedOnlyWhereTheKernelWouldOpenIt) {
  SKIP_UNLESS_ROOT();
  const temp_directory temp;
  const std::string folder = temp.file("pub");
  make_shared_folder(folder);
  ASSERT_EQ(chmod(folder.c_str(), GetParam().folder_mode), 0);
  const std::string log = folder + "/calls.log";
  if (GetParam().fifo) {
    ASSERT_EQ(mkfifo(log.c_str(), 0666), 0);
  } else {
    temp.write("pub/calls.log", "");
  }
  if (GetParam().others_own) {
    ASSERT_EQ(chown(log.c_str(), other_user, other_user), 0);
  }
  const std::optional<std::string> problem = append(log, "KxBoardEnum\n");
  if (GetParam().refused) {
    EXPECT_EQ(problem, log + ": cannot open: Permission denied");
  } else {
    EXPECT_EQ(problem, std::nullopt);
    EXPECT_EQ(temp.read("pub/calls.log"), "KxBoardEnum\n");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Planted, PlantedLog,
    testing::Values(PlantedCase{"another user's FIFO in a sticky world-writable folder", 01777,
                                true, true, true},
                    PlantedCase{"another user's file in a sticky world-writable folder", 01777,
                                false, true, true},
                    PlantedCase{"another user's file in a sticky group-writable folder", 01770,
                                false, true, true},
                    PlantedCase{"the user's own file in a sticky world-writable folder", 01777,
                                false, false, false},
                    PlantedCase{"another user's file in a folder without the sticky bit", 0777,
                                false, true, false}));

}  // namespace
