#include <aclapi.h>

#include <vector>

#include "files/owned_handle.h"
#include "files/windows_owner.h"

namespace {

// The current process's user, as a SID in a buffer of its own, and whether
// its token is elevated.
struct current_user {
  std::vector<unsigned char> user;
  bool elevated = false;

  PSID sid() const {
    return user.empty() ? nullptr : reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid;
  }
};

current_user the_current_user() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  const owned_handle owned(token);
  current_user current;
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  current.user.resize(size);
  if (size == 0 || !GetTokenInformation(token, TokenUser, current.user.data(), size, &size)) {
    return {};
  }
  TOKEN_ELEVATION elevation{};
  current.elevated =
      GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) != 0 &&
      elevation.TokenIsElevated != 0;
  return current;
}

}  // namespace

bool owner_is_user(PSID owner, PSID user, bool elevated) {
  if (owner == nullptr || user == nullptr) return false;
  return EqualSid(owner, user) || (elevated && IsWellKnownSid(owner, WinBuiltinAdministratorsSid));
}

bool owned_by_current_user(HANDLE file) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                      nullptr, &descriptor) != ERROR_SUCCESS) {
    return false;
  }
  const current_user current = the_current_user();
  const bool owned = owner_is_user(owner, current.sid(), current.elevated);
  LocalFree(descriptor);
  return owned;
}
