#include <sys/stat.h>

#include <string_view>

#include "board/backend/board_failure.h"
#include "board/settings/board_trust.h"
#include "board/settings/settings.h"
#include "files/files.h"

namespace {

constexpr uid_t root = 0;

std::string refused(std::string_view path, std::string_view what, std::string_view reason) {
  return problem_line(path, what,
                      std::string(reason) +
                          "; use a directory of your own (a board shared by a group is "
                          "group-writable)");
}

std::string owner_reason(uid_t owner) {
  return "it belongs to user " + std::to_string(owner) + ", not root";
}

}  // namespace

std::optional<std::string> board_refusal(const std::string& directory, uid_t user) {
  constexpr std::string_view as_directory = "refused as the board directory";
  struct stat status {};
  // What is missing or no directory is the operations' to report.
  if (stat(directory.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
    return std::nullopt;
  }
  // Sticky or not: the sticky bit keeps others from replacing files, not
  // from creating a board.txt or an EEPROM file that is missing.
  if ((status.st_mode & S_IWOTH) != 0) {
    return refused(directory, as_directory, "others may write it");
  }
  if (user != root) {
    return std::nullopt;
  }
  if (status.st_uid != root) {
    return refused(directory, as_directory, owner_reason(status.st_uid));
  }
  const std::string settings = join_path(directory, settings_file_name);
  if (stat(settings.c_str(), &status) == 0 && status.st_uid != root) {
    return refused(settings, "refused as the board's settings", owner_reason(status.st_uid));
  }
  return std::nullopt;
}
