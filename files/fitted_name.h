// Names made from a file's name, its temporaries' and its lock's, must fit
// in the 255 bytes one name may have. A name too long for the room left is
// cut, and a digest of the whole name added, so that two long names that
// share their first bytes still make two names.
#ifndef CARDSTAMP_FILES_FITTED_NAME_H
#define CARDSTAMP_FILES_FITTED_NAME_H

#include <cstddef>
#include <string>
#include <string_view>

// NAME_MAX: the bytes of one name.
inline constexpr size_t name_max = 255;

// name, when it has at most room bytes; else its first bytes, "." and 16
// hexadecimal digits of its digest, room bytes in all.
std::string fitted_name(std::string_view name, size_t room);

#endif
