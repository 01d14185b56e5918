#include <sys/stat.h>
#include <unistd.h>

#include "board/backend/board_folder.h"

namespace {

constexpr uid_t root = 0;

}  // namespace

// Sticky or not: the sticky bit keeps others from replacing files, not from
// creating a board.txt or an EEPROM file that is missing.
std::optional<std::string> writers_refusal(const file_status& status) {
  if ((status.mode & S_IWOTH) != 0) return "others may write it";
  return std::nullopt;
}

std::optional<std::string> owner_refusal(const file_status& status) {
  if (status.owner == geteuid() || status.owner == root) return std::nullopt;
  return "it belongs to user " + std::to_string(status.owner) + ", not to you or root";
}
