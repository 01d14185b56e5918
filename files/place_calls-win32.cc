#include <cerrno>

#include "files/files.h"
#include "files/path_syntax.h"
#include "files/place_calls.h"
#include "files/windows_api.h"
#include "files/windows_owner.h"

namespace {

// Enough to look below a folder, read an entry's status and owner, and
// reopen it: no data.
constexpr ACCESS_MASK entry_access = FILE_READ_ATTRIBUTES | READ_CONTROL;

}  // namespace

owned_handle open_working_directory() { return open_existing(".", entry_access); }

owned_handle open_root(std::string_view root) {
  return open_existing(std::string(root), entry_access);
}

owned_handle duplicate(const owned_handle& folder) {
  HANDLE copy = INVALID_HANDLE_VALUE;
  if (!DuplicateHandle(GetCurrentProcess(), folder.native(), GetCurrentProcess(), &copy, 0, FALSE,
                       DUPLICATE_SAME_ACCESS)) {
    return owned_handle(file_failure{last_errno(), {}});
  }
  return owned_handle(copy);
}

// Windows' own names have no "..": the folder's parent is found by its
// path, and a root is its own parent, as on POSIX systems.
owned_handle open_entry(const owned_handle& folder, std::string_view name) {
  if (name == "..") {
    const std::optional<std::string> path = final_path(folder.native());
    if (!path) return owned_handle(file_failure{last_errno(), {}});
    const std::string parent = parent_directory(*path);
    const size_t root = root_length(*path);
    return open_existing(parent.size() < root ? path->substr(0, root) : parent, entry_access);
  }
  return open_relative(folder.native(), name, entry_access, FILE_OPEN, FILE_OPEN_REPARSE_POINT);
}

owned_handle mounted_folder(const owned_handle& folder, std::string_view name) {
  owned_handle followed = open_relative(folder.native(), name, entry_access, FILE_OPEN, 0);
  if (!followed.is_open()) return {};
  const std::optional<std::string> here = final_path(folder.native());
  const std::optional<std::string> there = final_path(followed.native());
  if (!here || !there || !same_windows_path(join_path(*here, name), *there)) return {};
  return followed;
}

// Windows has no sticky folders: the intent of the rule, that a link which
// someone else planted is not followed, stays as "only the user's own links
// (symbolic links and junctions) are followed".
bool may_follow(const owned_handle&, const file_status&, const owned_handle& link_entry,
                link_rule) {
  return owned_by_current_user(link_entry.native());
}

// The system follows a followed link's whole chain at once; a link to
// nothing yet cannot say where its file would go.
std::optional<file_failure> link_target(const owned_handle& folder, std::string_view name,
                                        const owned_handle&, std::string& target) {
  const owned_handle end = open_relative(folder.native(), name, entry_access, FILE_OPEN, 0);
  if (!end.is_open()) return file_failure{ENOENT, {}};
  const std::optional<std::string> path = final_path(end.native());
  if (!path) return file_failure{last_errno(), {}};
  target = *path;
  return std::nullopt;
}

bool kernel_link(const owned_handle&, std::string_view, file_status&) { return false; }

owned_handle open_held_folder(const file_place& place) {
  return open_relative(place.folder.native(), place.name,
                       FILE_LIST_DIRECTORY | FILE_TRAVERSE | entry_access, FILE_OPEN,
                       FILE_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT, share_all_but_delete);
}

std::optional<file_failure> create_directory_in(const owned_handle& folder, std::string_view name,
                                                mode_t) {
  const owned_handle made =
      open_relative(folder.native(), name, FILE_LIST_DIRECTORY, FILE_CREATE, FILE_DIRECTORY_FILE);
  if (!made.is_open()) return file_failure{made.failure().error, {}, file_step::open};
  return std::nullopt;
}
