#include "board/backend/board_folder.h"

// Windows keeps who may write a folder in its access rights, which the
// folders of a user's own profile (%LOCALAPPDATA%) grant that user alone;
// a board directory elsewhere is the operator's to keep as safe.
std::optional<std::string> writers_refusal(const file_status&) { return std::nullopt; }

std::optional<std::string> owner_refusal(const file_status&) { return std::nullopt; }
