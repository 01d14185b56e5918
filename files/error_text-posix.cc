/*
 * Copies strerror's words, as a later call may overwrite its buffer.
 */
#include <cstring>

#include "files/error_text.h"

std::string error_text(int error) { return std::strerror(error); }
