#include "board/problem.h"

#include <utility>

#include "files/error_text.h"

namespace {

// One operation runs at a time (the exported operations hold a lock).
std::optional<std::string> noted;

}  // namespace

std::string problem_line(std::string_view path, std::string_view what, std::string_view reason) {
  return std::string(path) + ": " + std::string(what) + ": " + std::string(reason);
}

void note_problem(std::string line) { noted = std::move(line); }

void note_system_problem(std::string_view path, std::string_view what, int error) {
  note_problem(problem_line(path, what, error_text(error)));
}

std::optional<std::string> take_problem() { return std::exchange(noted, std::nullopt); }
