// The words for an errno, the same on every system: the end-to-end cases
// compare standard error byte for byte, and operators read one text.
#ifndef CARDSTAMP_FILES_ERROR_TEXT_H
#define CARDSTAMP_FILES_ERROR_TEXT_H

#include <string>

// "Permission denied", "No such file or directory", ...
std::string error_text(int error);

#endif
