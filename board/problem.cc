#include "board/problem.h"

#include <cstring>
#include <utility>

namespace {

// One operation runs at a time (the exported operations hold a lock).
std::optional<std::string> noted;

}  // namespace

void note_problem(std::string line) { noted = std::move(line); }

void note_system_problem(std::string_view path, std::string_view what, int error) {
  note_problem(std::string(path) + ": " + std::string(what) + ": " + std::strerror(error));
}

std::optional<std::string> take_problem() { return std::exchange(noted, std::nullopt); }
