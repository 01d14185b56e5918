// The bytes of a text file as the system writes one: as they are on POSIX
// systems; with each line feed a CR LF on Windows, as a text-mode stream
// writes it.
#ifndef CARDSTAMP_IO_TEXT_FILE_H
#define CARDSTAMP_IO_TEXT_FILE_H

#include <string>
#include <string_view>

std::string text_file_bytes(std::string_view text);

#endif
