// Which reparse points are links on Windows: a symbolic link, a junction
// and any other reparse point, but a cloud file's placeholder
// (IO_REPARSE_TAG_CLOUD_*, OneDrive's files on demand), which stands for
// the file or folder itself, filled in by the cloud's filter: a board
// folder under OneDrive is full of them. Windows only.
#ifndef CARDSTAMP_FILES_REPARSE_POINT_H
#define CARDSTAMP_FILES_REPARSE_POINT_H

#include <windows.h>

// Whether a reparse point with tag is a link.
bool reparse_tag_is_link(DWORD tag);

// Whether the open file (opened as itself), whose attributes are attributes,
// is a link: a reparse point whose tag is a link's, or whose tag cannot be
// read.
bool is_link(HANDLE file, DWORD attributes);

#endif
