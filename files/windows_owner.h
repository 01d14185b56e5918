// Who owns a file on Windows, for the rules that follow only the user's own
// links and remove only the user's own temporaries. An elevated
// administrator's files and links belong to the Administrators group, not
// to the user: where the token is elevated, that owner is the user's too.
// Windows only.
#ifndef CARDSTAMP_FILES_WINDOWS_OWNER_H
#define CARDSTAMP_FILES_WINDOWS_OWNER_H

#include <windows.h>

// Whether the owner of a file is the user's, the user's SID being user and
// the token elevated or not: the user, or, elevated, the Administrators
// group.
bool owner_is_user(PSID owner, PSID user, bool elevated);

// Whether the open file (a link opened as itself, with READ_CONTROL)
// belongs to the current user, by owner_is_user.
bool owned_by_current_user(HANDLE file);

#endif
