// The POSIX side of the board directory: the process's environment, and the
// password database for a home directory that HOME does not name.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "board/settings/board_directory.h"

namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

std::string password_database_home() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr) {
    return {};
  }
  return found->pw_dir;
}

}  // namespace

board_environment current_board_environment() {
  board_environment environment{variable("KXDLL_BOARD"), variable("XDG_STATE_HOME"),
                                variable("HOME")};
  if (environment.home.empty()) {
    environment.home = password_database_home();
  }
  return environment;
}
