// Whose a file is on Windows: the user's own, and for an elevated
// administrator also the Administrators group's, which owns what such a
// process makes. Wine gives every file the user as its owner, so the rule
// is shown on SIDs.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, whose types it uses.
#include <sddl.h>

#include <memory>

#include "files/open_file.h"
#include "files/test_support.h"
#include "files/windows_owner.h"

namespace {

struct sid_deleter {
  void operator()(void* sid) const { LocalFree(sid); }
};
using owned_sid = std::unique_ptr<void, sid_deleter>;

owned_sid sid_of(const wchar_t* text) {
  PSID sid = nullptr;
  EXPECT_TRUE(ConvertStringSidToSidW(text, &sid)) << text;
  return owned_sid(sid);
}

TEST(WindowsOwner, IsTheUserOrForAnElevatedTokenTheAdministrators) {
  const owned_sid user = sid_of(L"S-1-5-21-1-2-3-1001");
  const owned_sid other_user = sid_of(L"S-1-5-21-1-2-3-1002");
  const owned_sid administrators = sid_of(L"S-1-5-32-544");
  const owned_sid users = sid_of(L"S-1-5-32-545");
  const struct {
    const char* name;
    PSID owner;
    bool elevated;
    bool users_own;
  } cases[] = {
      {"the user", user.get(), false, true},
      {"the user, elevated", user.get(), true, true},
      {"the Administrators, elevated", administrators.get(), true, true},
      {"the Administrators, not elevated", administrators.get(), false, false},
      {"the Users, elevated", users.get(), true, false},
      {"another user, elevated", other_user.get(), true, false},
      {"no owner", nullptr, true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(owner_is_user(c.owner, user.get(), c.elevated), c.users_own) << c.name;
  }
}

TEST(WindowsOwner, AFileTheUserMadeIsTheUsers) {
  const temp_directory temp;
  temp.write("mine", "x");
  const owned_handle file = open_file(temp.file("mine"), O_RDONLY);
  ASSERT_TRUE(file.is_open());
  EXPECT_TRUE(owned_by_current_user(file.native()));
}

}  // namespace
