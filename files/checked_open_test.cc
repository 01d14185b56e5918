/*
 * Tries open_checked on real files of several kinds, then the two bounded readers built on
 * descriptors. The parameterized test makes the same small set of files for each case and opens
 * one of them. Links, FIFOs and devices are made or named by POSIX means, so the cases need such a
 * system.
 */
#include "files/checked_open.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/test_support.h"

namespace {

struct KindCase {
  const char* name;
  int flags;
  accepted_files accepted;
  const char* path;    // below the temporary directory, or absolute
  const char* reason;  // nullptr: opened
};

// Found by GoogleTest through the argument's type, so a failing case is shown by its name.
void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

class OpenChecked : public testing::TestWithParam<KindCase> {};

// A FIFO without a writer would block a plain open for ever; it is refused
// at once, as is every other file that is not data to read.
TEST_P(OpenChecked, TakesOnlyTheAcceptedKindsAndNeverWaits) {
  const temp_directory temp;
  temp.write("regular", "data");
  ASSERT_EQ(mkfifo(temp.file("fifo").c_str(), 0666), 0);
  ASSERT_EQ(mkdir(temp.file("folder").c_str(), 0777), 0);
  // The target is relative and is looked up from the link's own folder, so it reaches the file
  // written above.
  ASSERT_EQ(symlink("regular", temp.file("link").c_str()), 0);
  const std::string path = GetParam().path[0] == '/' ? GetParam().path : temp.file(GetParam().path);
  const opened_file file = open_checked(path, GetParam().flags, GetParam().accepted);
  if (GetParam().reason == nullptr) {
    ASSERT_GE(file.fd, 0) << file.failure.reason();
    // The open itself uses O_NONBLOCK; the descriptor handed out must no longer have it.
    EXPECT_EQ(fcntl(file.fd, F_GETFL) & O_NONBLOCK, 0);
    close(file.fd);
  } else {
    EXPECT_LT(file.fd, 0);
    EXPECT_EQ(file.failure.reason(), GetParam().reason);
  }
}

// The two FIFO cases take different paths: for reading, the open succeeds and fstat shows the
// kind; for writing, without a reader, it fails with ENXIO and the kind is looked up by name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, OpenChecked,
    testing::Values(KindCase{"regular", O_RDONLY, accepted_files::regular, "regular", nullptr},
                    KindCase{"regular for writing", O_WRONLY, accepted_files::regular, "regular",
                             nullptr},
                    KindCase{"followed link", O_RDONLY, accepted_files::regular, "link", nullptr},
                    KindCase{"link refused", O_RDONLY | O_NOFOLLOW, accepted_files::regular, "link",
                             "not a regular file"},
                    KindCase{"missing", O_RDONLY, accepted_files::regular, "missing",
                             "No such file or directory"},
                    KindCase{"fifo", O_RDONLY, accepted_files::regular_or_character_device, "fifo",
                             "not a regular file"},
                    KindCase{"fifo for writing", O_WRONLY, accepted_files::regular, "fifo",
                             "not a regular file"},
                    KindCase{"folder", O_RDONLY, accepted_files::regular_or_character_device,
                             "folder", "Is a directory"},
                    KindCase{"device refused", O_RDONLY, accepted_files::regular, "/dev/zero",
                             "not a regular file"},
                    KindCase{"device taken", O_WRONLY, accepted_files::regular_or_character_device,
                             "/dev/null", nullptr}));

TEST(ReadSmallFile, ReadsUpToItsLimitAndRefusesMore) {
  const temp_directory temp;
  temp.write("at_limit", std::string(16, 'a'));
  temp.write("over_limit", std::string(17, 'a'));
  std::string contents;
  // An empty optional means success, so false is the good outcome.
  EXPECT_FALSE(read_small_file(temp.file("at_limit"), 16, contents));
  EXPECT_EQ(contents, std::string(16, 'a'));
  EXPECT_EQ(read_small_file(temp.file("over_limit"), 16, contents)->reason(),
            "larger than 16 bytes");
  EXPECT_TRUE(read_small_file(temp.file("missing"), 16, contents)->missing());
  // The device is refused for its kind before any read, so the message does not speak of its size.
  EXPECT_EQ(read_small_file("/dev/zero", 16, contents)->reason(), "not a regular file");
}

TEST(ReadToEnd, StopsOnceAnEndlessFileIsPastTheBound) {
  const int fd = open("/dev/zero", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  std::string contents;
  EXPECT_FALSE(read_to_end(fd, contents, 10000));
  close(fd);
  EXPECT_GT(contents.size(), 10000u);
  // The last read starts with at most 10000 bytes held and adds at most one chunk of 4096. With
  // full chunks the size goes 4096, 8192, 12288 and stops there.
  EXPECT_LE(contents.size(), 10000u + 4096u);
}

}  // namespace
