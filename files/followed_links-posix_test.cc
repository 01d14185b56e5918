// Following links, where POSIX has them: the kernel's limit, /proc, owners
// and sticky folders, and an open folder that is moved. Linux only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "files/followed_links.h"
#include "files/posix_test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(FindPlace, FollowsTheUsersOwnChainToItsEnd) {
  const temp_directory temp;
  temp.write("images/fru.bin", "x");
  ASSERT_EQ(symlink("images/fru.bin", temp.file("first").c_str()), 0);
  ASSERT_EQ(symlink(temp.file("first").c_str(), temp.file("second").c_str()), 0);
  ASSERT_EQ(symlink("images/new.bin", temp.file("dangling").c_str()), 0);
  file_place place;
  ASSERT_FALSE(find_place(temp.file("second"), place));
  EXPECT_EQ(place.path, temp.file("images/fru.bin"));
  EXPECT_EQ(place.name, "fru.bin");
  EXPECT_TRUE(place.exists());
  ASSERT_FALSE(find_place(temp.file("dangling"), place));
  EXPECT_EQ(place.path, temp.file("images/new.bin"));
  EXPECT_FALSE(place.exists());
}

// The kernel follows 40 links in one name and refuses the 41st.
TEST(FindPlace, StopsWhereTheKernelStops) {
  const temp_directory temp;
  temp.write("end", "x");
  std::string target = "end";
  for (int link = 1; link <= max_followed_links + 1; ++link) {
    const std::string name = "link" + std::to_string(link);
    ASSERT_EQ(symlink(target.c_str(), temp.file(name).c_str()), 0);
    target = name;
  }
  file_place place;
  EXPECT_FALSE(find_place(temp.file("link40"), place));
  EXPECT_EQ(place.path, temp.file("end"));
  EXPECT_EQ(find_place(temp.file("link41"), place)->error, ELOOP);
}

// Links of /proc report a size of 0; their text is read whole all the same.
TEST(FindPlace, ReadsALinkThatReportsNoSize) {
  file_place place;
  ASSERT_FALSE(find_place(std::string("/proc/self/cwd"), place));
  EXPECT_EQ(place.path, fs::current_path().string());
}

// The folder is not looked up by its path again: names are found in it
// wherever it is now.
TEST(FindPlace, FindsNamesInTheFolderOpenedNotInItsPath) {
  const temp_directory temp;
  temp.write("board/x", "x");
  const owned_handle folder = open_folder(temp.file("board"));
  fs::rename(temp.file("board"), temp.file("moved"));
  fs::create_directories(temp.file("board"));
  file_place place;
  ASSERT_FALSE(find_place({"x", folder, "BOARD", link_rule::kernel}, place));
  EXPECT_TRUE(place.exists());
}

TEST(FindPlace, WithoutLinksALinkIsFoundAsItselfAndIsNoFolder) {
  const temp_directory temp;
  temp.write("real/x", "x");
  ASSERT_EQ(symlink("real", temp.file("folder").c_str()), 0);
  ASSERT_EQ(symlink("real/x", temp.file("file").c_str()), 0);
  named_file name(temp.file("file"));
  name.links = link_rule::none;
  file_place place;
  ASSERT_FALSE(find_place(name, place));
  EXPECT_EQ(place.status->type, file_type::link);
  name.name = temp.file("folder/x");
  EXPECT_EQ(find_place(name, place)->error, ENOTDIR);
}

struct RuleCase {
  const char* what;
  mode_t folder_mode;
  bool folder_of_link_owner;  // else the folder is root's
  bool link_of_other_user;    // else the link is root's own
  link_rule rule;
  bool followed;
};

void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.what; }

class ProtectedLinks : public testing::TestWithParam<RuleCase> {};

// The link tried stands last in a name and in a folder's place in another.
TEST_P(ProtectedLinks, AreFollowedOnlyByTheRule) {
  SKIP_UNLESS_ROOT();
  const temp_directory temp;
  temp.write("victim", "x");
  temp.write("victims/x", "x");
  const std::string folder = temp.file("pub");
  fs::create_directories(folder);
  chmod(folder.c_str(), GetParam().folder_mode);
  if (GetParam().folder_of_link_owner) {
    ASSERT_EQ(chown(folder.c_str(), other_user, other_user), 0);
  }
  const uid_t owner = GetParam().link_of_other_user ? other_user : 0;
  plant_link(temp.file("victim"), folder + "/cypress.bin", owner);
  plant_link(temp.file("victims"), folder + "/images", owner);
  // Through a link of the user's own, which is followed, to the one tried.
  ASSERT_EQ(symlink("pub/cypress.bin", temp.file("mine").c_str()), 0);
  const struct {
    const char* name;
    const char* end;
  } names[] = {{"mine", "victim"}, {"pub/images/x", "victims/x"}};
  for (const auto& [name, end] : names) {
    named_file named(temp.file(name));
    named.links = GetParam().rule;
    file_place place;
    const std::optional<file_failure> failure = find_place(named, place);
    if (GetParam().followed) {
      ASSERT_FALSE(failure) << name << ": " << failure->reason();
      EXPECT_EQ(place.path, temp.file(end)) << name;
    } else {
      ASSERT_TRUE(failure) << name;
      EXPECT_EQ(failure->reason(), "Permission denied") << name;
    }
  }
}

constexpr link_rule kernel = link_rule::kernel;
constexpr link_rule strict = link_rule::own_where_others_write;

INSTANTIATE_TEST_SUITE_P(
    Links, ProtectedLinks,
    testing::Values(
        RuleCase{"another user's link in a shared folder", 01777, false, true, kernel, false},
        RuleCase{"the user's own link in a shared folder", 01777, false, false, kernel, true},
        RuleCase{"a link of the shared folder's owner", 01777, true, true, kernel, true},
        RuleCase{"another user's link in a world-writable folder without the sticky bit", 0777,
                 false, true, kernel, true},
        RuleCase{"another user's link in a sticky folder others cannot write", 01755, false, true,
                 kernel, true},
        RuleCase{"a group member's link in a folder the group writes", 02770, false, true, strict,
                 false},
        RuleCase{"root's link in a folder the group writes", 02770, false, false, strict, true},
        RuleCase{"another user's link in root's folder that only root writes", 0755, false, true,
                 strict, true},
        RuleCase{"a link of the folder's owner, who is not the user", 0755, true, true, strict,
                 false}));

}  // namespace
