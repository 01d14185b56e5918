/*
 * Builds real links and checks where follow_links ends up or why it refuses. The first tests cover
 * the user's own chains, the limit on their length and links without a size. The parameterized
 * test then plants links under various owners and folder modes to try the ownership rule.
 */
#include "files/followed_links.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "files/posix_test_support.h"

namespace {

TEST(FollowLinks, FollowsTheUsersOwnChainToItsEnd) {
  const temp_directory temp;
  temp.write("images/fru.bin", "x");
  ASSERT_EQ(symlink("images/fru.bin", temp.file("first").c_str()), 0);
  // The chain mixes both kinds of target: "second" holds an absolute path, "first" one relative to
  // its folder.
  ASSERT_EQ(symlink(temp.file("first").c_str(), temp.file("second").c_str()), 0);
  ASSERT_EQ(symlink("images/new.bin", temp.file("dangling").c_str()), 0);
  final_name name;
  ASSERT_FALSE(follow_links(temp.file("second"), name));
  EXPECT_EQ(name.path, temp.file("images/fru.bin"));
  EXPECT_TRUE(name.exists());
  ASSERT_FALSE(follow_links(temp.file("dangling"), name));
  EXPECT_EQ(name.path, temp.file("images/new.bin"));
  // A link to a file not yet made succeeds and gives the name the file would get, so a writer can
  // create it there.
  EXPECT_FALSE(name.exists());
}

// The kernel follows 40 links in one name and refuses the 41st.
TEST(FollowLinks, StopsWhereTheKernelStops) {
  const temp_directory temp;
  temp.write("end", "x");
  std::string target = "end";
  // Each link points to the one before and link1 to "end", so linkN takes N steps: link40 just
  // fits and link41 is one too many.
  for (int link = 1; link <= max_followed_links + 1; ++link) {
    const std::string name = "link" + std::to_string(link);
    ASSERT_EQ(symlink(target.c_str(), temp.file(name).c_str()), 0);
    target = name;
  }
  final_name name;
  EXPECT_FALSE(follow_links(temp.file("link40"), name));
  EXPECT_EQ(name.path, temp.file("end"));
  EXPECT_EQ(follow_links(temp.file("link41"), name)->error, ELOOP);
}

// Links of /proc report a size of 0; their text is read whole all the same.
TEST(FollowLinks, ReadsALinkThatReportsNoSize) {
  final_name name;
  ASSERT_FALSE(follow_links("/proc/self/cwd", name));
  EXPECT_EQ(name.path, std::filesystem::current_path().string());
}

// One combination of folder mode, folder owner and link owner, with the outcome the rule demands.
struct RuleCase {
  const char* what;
  mode_t folder_mode;
  bool folder_of_link_owner;  // else the folder is root's
  bool link_of_other_user;    // else the link is root's own
  bool followed;
};

void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.what; }

class ProtectedLinks : public testing::TestWithParam<RuleCase> {};

TEST_P(ProtectedLinks, AreFollowedOnlyWhereTheKernelWould) {
  // Giving files to another user takes root, and the cases count on the effective user being root.
  SKIP_UNLESS_ROOT();
  const temp_directory temp;
  temp.write("victim", "x");
  const std::string folder = temp.file("pub");
  std::filesystem::create_directories(folder);
  // Set separately, since the umask would take bits from the mode at creation and the sticky bit
  // is needed as well.
  chmod(folder.c_str(), GetParam().folder_mode);
  if (GetParam().folder_of_link_owner) {
    ASSERT_EQ(chown(folder.c_str(), other_user, other_user), 0);
  }
  plant_link(temp.file("victim"), folder + "/cypress.bin",
             GetParam().link_of_other_user ? other_user : 0);
  // Through a link of the user's own, which is followed, to the one tried.
  ASSERT_EQ(symlink("pub/cypress.bin", temp.file("mine").c_str()), 0);
  final_name name;
  const std::optional<file_failure> failure = follow_links(temp.file("mine"), name);
  if (GetParam().followed) {
    ASSERT_FALSE(failure) << failure->reason();
    EXPECT_EQ(name.path, temp.file("victim"));
  } else {
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->reason(), "Permission denied");
  }
}

// In the first row the folder is sticky and world-writable and its owner, root, differs from the
// link's, so the link is refused. Each other row changes one thing that lets it through: the user
// owns the link, the link's owner owns the folder, the sticky bit is gone (0777), or others cannot
// write (01755).
INSTANTIATE_TEST_SUITE_P(
    Links, ProtectedLinks,
    testing::Values(RuleCase{"another user's link in a shared folder", 01777, false, true, false},
                    RuleCase{"the user's own link in a shared folder", 01777, false, false, true},
                    RuleCase{"a link of the shared folder's owner", 01777, true, true, true},
                    RuleCase{
                        "another user's link in a world-writable folder without the sticky bit",
                        0777, false, true, true},
                    RuleCase{"another user's link in a sticky folder others cannot write", 01755,
                             false, true, true}));

}  // namespace
