// Opening a file of the kinds only POSIX has, FIFOs, devices and links,
// and an endless one (/dev/zero): Linux only.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/checked_open.h"
#include "files/open_file.h"
#include "files/test_support.h"

namespace {

struct KindCase {
  const char* name;
  int flags;
  accepted_files accepted;
  // Decides what becomes of a link at path: the same link opens under followed and is refused
  // under link_rule::none.
  link_rule links;
  const char* path;    // below the temporary directory, or absolute
  const char* reason;  // nullptr: opened
};

// GoogleTest finds this function by its name and argument types, and a failure then shows the
// case's name instead of the struct's raw bytes.
void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

class OpenChecked : public testing::TestWithParam<KindCase> {};

// A FIFO without a writer would block a plain open for ever; it is refused
// at once, as is every other file that is not data to read.
TEST_P(OpenChecked, TakesOnlyTheAcceptedKindsAndNeverWaits) {
  const temp_directory temp;
  temp.write("regular", "data");
  // Nothing ever opens the other end of this FIFO, so a blocking open in either direction would
  // hang the test.
  ASSERT_EQ(mkfifo(temp.file("fifo").c_str(), 0666), 0);
  ASSERT_EQ(mkdir(temp.file("folder").c_str(), 0777), 0);
  ASSERT_EQ(symlink("regular", temp.file("link").c_str()), 0);
  // An absolute path such as /dev/zero is used as it stands, while "fifo" becomes a path below the
  // temporary directory.
  named_file name(GetParam().path[0] == '/' ? GetParam().path : temp.file(GetParam().path));
  name.links = GetParam().links;
  const owned_handle file = open_checked(name, GetParam().flags, GetParam().accepted);
  if (GetParam().reason == nullptr) {
    ASSERT_TRUE(file.is_open()) << file.failure().reason();
    // The flag serves the open only: left set, a later read or write on a device could fail with
    // EAGAIN instead of waiting.
    EXPECT_EQ(fcntl(file.native(), F_GETFL) & O_NONBLOCK, 0);
  } else {
    EXPECT_FALSE(file.is_open());
    EXPECT_EQ(file.failure().reason(), GetParam().reason);
  }
}

constexpr link_rule followed = link_rule::kernel;

INSTANTIATE_TEST_SUITE_P(
    Kinds, OpenChecked,
    testing::Values(
        KindCase{"regular", O_RDONLY, accepted_files::regular, followed, "regular", nullptr},
        KindCase{"regular for writing", O_WRONLY, accepted_files::regular, followed, "regular",
                 nullptr},
        KindCase{"followed link", O_RDONLY, accepted_files::regular, followed, "link", nullptr},
        KindCase{"link refused", O_RDONLY, accepted_files::regular, link_rule::none, "link",
                 "not a regular file"},
        KindCase{"missing", O_RDONLY, accepted_files::regular, followed, "missing",
                 "No such file or directory"},
        KindCase{"fifo", O_RDONLY, accepted_files::regular_or_character_device, followed, "fifo",
                 "not a regular file"},
        KindCase{"fifo for writing", O_WRONLY, accepted_files::regular, followed, "fifo",
                 "not a regular file"},
        KindCase{"folder", O_RDONLY, accepted_files::regular_or_character_device, followed,
                 "folder", "Is a directory"},
        KindCase{"device refused", O_RDONLY, accepted_files::regular, followed, "/dev/zero",
                 "not a regular file"},
        KindCase{"device taken", O_WRONLY, accepted_files::regular_or_character_device, followed,
                 "/dev/null", nullptr}));

TEST(ReadToEnd, StopsOnceAnEndlessFileIsPastTheBound) {
  const owned_handle zero = open_file("/dev/zero", O_RDONLY | O_CLOEXEC);
  ASSERT_TRUE(zero.is_open());
  std::string contents;
  // Reaching the bound is not a failure, so the result is empty. The loop reads on while contents
  // holds at most 10000 bytes, and a read adds at most 4096: with full reads the size goes 4096,
  // 8192, 12288 and stops there, which is why the upper check allows one chunk more.
  EXPECT_FALSE(read_to_end(zero, contents, 10000));
  EXPECT_GT(contents.size(), 10000u);
  EXPECT_LE(contents.size(), 10000u + 4096u);
}

}  // namespace
