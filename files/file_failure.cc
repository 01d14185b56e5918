#include "files/file_failure.h"

#include <cerrno>
#include <cstring>

bool file_failure::missing() const { return error == ENOENT; }

std::string file_failure::reason() const {
  return refusal.empty() ? std::string(std::strerror(error)) : refusal;
}
