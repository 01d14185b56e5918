/*
 * Puts a failure into words, a refusal taking precedence over the errno.
 */
#include "files/file_failure.h"

#include <cerrno>

#include "files/error_text.h"

bool file_failure::missing() const { return error == ENOENT; }

std::string file_failure::reason() const { return refusal.empty() ? error_text(error) : refusal; }
