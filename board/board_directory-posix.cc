/*
 * Picks the board directory on POSIX systems from three variables, the first usable one winning,
 * and says whether missing parent folders may be made.
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "board/board_directory.h"
#include "files/files.h"

namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

std::string password_database_home() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when it knows no limit, hence the fallback size.
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // A missing entry is not an error: getpwuid_r returns 0 and leaves found null.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr) {
    return {};
  }
  // pw_dir points into buffer, so it is copied into the returned string before buffer goes.
  return found->pw_dir;
}

}  // namespace

board_location board_directory(const board_environment& environment) {
  if (!environment.kxdll_board.empty()) {
    return {environment.kxdll_board, false};
  }
  if (environment.xdg_state_home.starts_with('/')) {
    return {join_path(environment.xdg_state_home, "kxdll/board"), true};
  }
  if (!environment.home.empty()) {
    return {join_path(environment.home, ".local/state/kxdll/board"), true};
  }
  return {};
}

board_environment current_board_environment() {
  board_environment environment{variable("KXDLL_BOARD"), variable("XDG_STATE_HOME"),
                                variable("HOME")};
  if (environment.home.empty()) {
    environment.home = password_database_home();
  }
  return environment;
}
