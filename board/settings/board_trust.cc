#include "board/settings/board_trust.h"

#include "board/backend/board_folder.h"

std::optional<std::string> settings_refusal(const std::string& path, const file_status& status) {
  std::optional<std::string> reason = writers_refusal(status);
  if (!reason) reason = owner_refusal(status);
  if (!reason) return std::nullopt;
  return trust_refusal(path, "the board's settings", *reason);
}
