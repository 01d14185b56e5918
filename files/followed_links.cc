#include "files/followed_links.h"

#include <cerrno>
#include <deque>
#include <vector>

#include "files/files.h"
#include "files/path_syntax.h"
#include "files/place_calls.h"

namespace {

// The parts of path that name something: empty ones and "." are left out.
std::vector<std::string> parts_of(std::string_view path) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || is_separator(path[i])) {
      const std::string_view part = path.substr(start, i - start);
      if (!part.empty() && part != ".") parts.emplace_back(part);
      start = i + 1;
    }
  }
  return parts;
}

file_failure failed(int error) { return {error, {}}; }

// One walk of find_place: the folder reached so far, how lines name it, and
// the parts still to go.
class walk {
 public:
  explicit walk(const named_file& name) : rule_(name.links) {
    if (is_absolute(name.name)) {
      start_at_root(name.name);
    } else {
      folder_ =
          name.folder == nullptr ? open_working_directory() : duplicate_or_failure(*name.folder);
      path_ = name.folder_path;
      go_first(name.name);
    }
  }

  std::optional<file_failure> to_end(file_place& out) {
    while (!pending_.empty()) {
      if (!folder_.is_open()) return folder_.failure();
      const std::string part = std::move(pending_.front());
      pending_.pop_front();
      const bool last = pending_.empty();
      if (part == "..") {
        folder_ = open_entry(folder_, part);
        path_ = join_path(path_, part);
        continue;
      }
      owned_handle entry = open_entry(folder_, part);
      if (!entry.is_open()) {
        if (!last || !entry.failure().missing()) return entry.failure();
        return found(out, part, std::nullopt);
      }
      file_status status;
      if (std::optional<file_failure> failure = status_of(entry, status)) return failure;
      if (status.type == file_type::link && rule_ != link_rule::none) {
        if (owned_handle mounted = mounted_folder(folder_, part); mounted.is_open()) {
          folder_ = std::move(mounted);
          path_ = join_path(path_, part);
          continue;
        }
        if (std::optional<file_failure> failure = follow(out, part, status, entry, last)) {
          return failure;
        }
        if (out.through_kernel) return std::nullopt;
        continue;
      }
      if (last) return found(out, part, status);
      if (status.type != file_type::directory) return failed(ENOTDIR);
      folder_ = std::move(entry);
      path_ = join_path(path_, part);
    }
    // The name ends at a folder: "", "." or a name that ends in "..".
    if (!folder_.is_open()) return folder_.failure();
    file_status status;
    if (std::optional<file_failure> failure = status_of(folder_, status)) return failure;
    if (path_.empty()) path_ = ".";
    out.folder = std::move(folder_);
    out.name = ".";
    out.path = path_;
    out.status = status;
    return std::nullopt;
  }

 private:
  static owned_handle duplicate_or_failure(const owned_handle& folder) {
    return folder.is_open() ? duplicate(folder) : owned_handle(folder.failure());
  }

  void start_at_root(std::string_view path) {
    const size_t root = root_length(path);
    folder_ = open_root(path.substr(0, root));
    path_ = native_path(path.substr(0, root));
    go_first(path.substr(root));
  }

  void go_first(std::string_view path) {
    const std::vector<std::string> parts = parts_of(path);
    pending_.insert(pending_.begin(), parts.begin(), parts.end());
  }

  // Follows the link part of the folder, by the rule; a link that only the
  // kernel can follow is the end of the walk.
  std::optional<file_failure> follow(file_place& out, const std::string& part,
                                     const file_status& status, const owned_handle& entry,
                                     bool last) {
    if (++followed_ > max_followed_links) return failed(ELOOP);
    if (!may_follow(folder_, status, entry, rule_)) return failed(EACCES);
    file_status open_file;
    if (kernel_link(folder_, part, open_file)) {
      if (!last) return failed(ENOTDIR);
      found(out, part, open_file);
      out.through_kernel = true;
      return std::nullopt;
    }
    std::string target;
    if (std::optional<file_failure> failure = link_target(folder_, part, entry, target)) {
      return failure;
    }
    if (is_absolute(target)) {
      start_at_root(target);
    } else {
      go_first(target);
    }
    return std::nullopt;
  }

  std::optional<file_failure> found(file_place& out, const std::string& part,
                                    std::optional<file_status> status) {
    out.folder = std::move(folder_);
    out.name = part;
    out.path = join_path(path_, part);
    out.status = status;
    return std::nullopt;
  }

  link_rule rule_;
  owned_handle folder_;
  std::string path_;
  std::deque<std::string> pending_;
  int followed_ = 0;
};

}  // namespace

std::optional<file_failure> find_place(const named_file& name, file_place& out) {
  out = {};
  return walk(name).to_end(out);
}

owned_handle open_folder(const named_file& name) {
  file_place place;
  if (std::optional<file_failure> failure = find_place(name, place)) {
    return owned_handle(std::move(*failure));
  }
  if (!place.exists()) return owned_handle(file_failure{ENOENT, {}});
  if (place.status->type != file_type::directory) return owned_handle(file_failure{ENOTDIR, {}});
  return open_held_folder(place);
}
