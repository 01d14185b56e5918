/*
 * Opens or creates the board directory, checks its status, and resolves the run's names against
 * the handle it keeps. open() and make() share one check, and handle_ is replaced only once that
 * check passes, so exists() means opened and accepted, not merely present on disk. Until then
 * handle_ carries ENOENT.
 */
#include "board/backend/board_folder.h"

#include <cerrno>
#include <utility>

#include "files/files.h"
#include "files/path_syntax.h"

namespace {

// Whoever may write the board directory decides what the board writes
// through it; the umask can only take more bits away.
constexpr mode_t directory_mode = 0775;

}  // namespace

board_folder::board_folder(std::string path, bool make_parents)
    : path_(std::move(path)), make_parents_(make_parents), handle_(file_failure{ENOENT, {}}) {}

std::string trust_refusal(std::string_view path, std::string_view what, std::string_view reason) {
  return problem_line(path, "refused as " + std::string(what),
                      std::string(reason) + std::string(trust_advice));
}

std::optional<std::string> trust_refusal_of(std::string_view path, std::string_view what,
                                            const file_status& status) {
  // Writers are asked first, so a directory that fails both checks is refused for its writers; the
  // owner's reason shows only when the writers pass.
  std::optional<std::string> reason = writers_refusal(status);
  if (!reason) reason = owner_refusal(status);
  if (!reason) return std::nullopt;
  return trust_refusal(path, what, *reason);
}

std::optional<std::string> board_folder::open() {
  if (path_.empty()) return std::nullopt;
  owned_handle handle = open_folder(named_file(path_));
  if (!handle.is_open()) {
    // A missing directory is no error here: handle_ stays closed and make() can still create it.
    if (handle.failure().missing()) return std::nullopt;
    return problem_line(path_, "cannot open", handle.failure().reason());
  }
  file_status status;
  if (std::optional<file_failure> failure = status_of(handle, status)) {
    return problem_line(path_, "cannot open", failure->reason());
  }
  if (std::optional<std::string> refusal = trust_refusal_of(path_, "the board directory", status)) {
    return refusal;
  }
  // Stored last, so a failed open, status or trust check returns with handle_ unchanged.
  handle_ = std::move(handle);
  return std::nullopt;
}

board_outcome board_folder::make() {
  if (exists()) return std::nullopt;
  constexpr std::string_view cannot_create = "cannot create directory";
  const named_file directory(path_);
  if (std::optional<file_failure> failure = make_parents_
                                                ? make_directories(directory, directory_mode)
                                                : make_directory(directory, directory_mode)) {
    return board_failure::of_file(path_, cannot_create, *failure);
  }
  // Checked again now that it is there: someone may have made it first.
  if (std::optional<std::string> refusal = open()) return board_failure::told(std::move(*refusal));
  // open() also returns nothing for a missing directory, so one removed between its creation and
  // this open would otherwise pass as made.
  if (!exists()) return board_failure::of_system(path_, cannot_create, ENOENT);
  return std::nullopt;
}

std::string board_folder::shown(std::string_view name) const { return join_path(path_, name); }

named_file board_folder::file(std::string_view name) const {
  if (is_absolute(name)) return named_file(std::string(name));
  return {std::string(name), handle_, path_, link_rule::own_where_others_write};
}
