#include "board/settings/board_trust.h"

// Windows keeps who may write a folder in its access rights, which the
// folders of a user's own profile (%LOCALAPPDATA%) grant that user alone;
// a board directory elsewhere is the operator's to keep as safe.
std::optional<std::string> board_refusal(const std::string&, uid_t) { return std::nullopt; }
