/*
 * Splits and joins paths as text, without asking the file system, and builds directory creation on
 * top of that. make_directories climbs through parent_directory until it meets something that
 * exists, then makes the missing folders from the top down as the recursion returns.
 */
#include "files/files.h"

#include <cerrno>

#include "files/path_syntax.h"

namespace {

size_t last_separator(std::string_view path) {
  // Counts one past the index looked at, so that the unsigned i can stop at 0 without wrapping.
  for (size_t i = path.size(); i > 0; --i) {
    if (is_separator(path[i - 1])) return i - 1;
  }
  return std::string_view::npos;
}

}  // namespace

std::string join_path(std::string_view directory, std::string_view path) {
  if (directory.empty() || is_absolute(path)) {
    return std::string(path);
  }
  std::string joined(directory);
  if (!is_separator(joined.back())) {
    joined += '/';
  }
  joined += path;
  return joined;
}

std::string parent_directory(std::string_view path) {
  while (path.size() > 1 && is_separator(path.back())) {
    path.remove_suffix(1);
  }
  const size_t slash = last_separator(path);
  if (slash == std::string_view::npos) {
    return ".";
  }
  std::string_view parent = path.substr(0, slash);
  // Repeated separators go too: "a//b/" is first cut to "a//b", its parent is "a/", and this
  // leaves "a".
  while (parent.size() > 1 && is_separator(parent.back())) {
    parent.remove_suffix(1);
  }
  // An empty parent means that the only separator stood first, as in "/dut.eeprom".
  return parent.empty() ? "/" : std::string(parent);
}

std::string base_name(std::string_view path) {
  while (path.size() > 1 && is_separator(path.back())) {
    path.remove_suffix(1);
  }
  const size_t slash = last_separator(path);
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::optional<file_failure> make_directory(const std::string& path, mode_t mode) {
  // Another process may have made it in the meantime; that is as good.
  if (create_directory(path, mode) == 0 ||
      (errno == EEXIST && kind_of(path) == file_kind::directory)) {
    return std::nullopt;
  }
  // "Already exists" would mislead where something other than a folder holds the name, so it is
  // told as ENOTDIR.
  return file_failure{errno == EEXIST ? ENOTDIR : errno, {}, file_step::open};
}

std::optional<file_failure> make_directories(const std::string& path, mode_t mode) {
  switch (kind_of(path)) {
    case file_kind::directory:
      return std::nullopt;
    case file_kind::other:
      return file_failure{ENOTDIR, {}, file_step::open};
    case file_kind::unknown:
      return file_failure{errno, {}, file_step::open};
    case file_kind::missing:
      break;
  }
  const std::string parent = parent_directory(path);
  // "/" and "." are their own parents, which ends the recursion there.
  if (parent != path) {
    if (std::optional<file_failure> failure = make_directories(parent, mode)) {
      return failure;
    }
  }
  return make_directory(path, mode);
}
