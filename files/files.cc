#include "files/files.h"

#include <cerrno>

#include "files/path_syntax.h"
#include "files/place_calls.h"

namespace {

size_t last_separator(std::string_view path) {
  // Counts one past the index looked at, so that the unsigned i can stop at 0 without wrapping.
  for (size_t i = path.size(); i > 0; --i) {
    if (is_separator(path[i - 1])) return i - 1;
  }
  return std::string_view::npos;
}

// Nothing when place holds a directory, else why it cannot be one.
std::optional<file_failure> directory_there(const named_file& name) {
  file_place place;
  if (std::optional<file_failure> failure = find_place(name, place)) return failure;
  if (place.exists() && place.status->type == file_type::directory) return std::nullopt;
  return file_failure{place.exists() ? ENOTDIR : ENOENT, {}, file_step::open};
}

}  // namespace

std::string join_path(std::string_view directory, std::string_view path) {
  if (directory.empty() || is_absolute(path)) {
    return std::string(path);
  }
  std::string joined(directory);
  if (!is_separator(joined.back())) {
    joined += native_separator();
  }
  joined += native_path(path);
  return joined;
}

std::string native_path(std::string_view path) {
  std::string native(path);
  for (char& c : native) {
    if (is_separator(c)) c = native_separator();
  }
  return native;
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

std::optional<file_failure> make_directory(const named_file& name, mode_t mode) {
  file_place place;
  if (std::optional<file_failure> failure = find_place(name, place)) {
    return file_failure{failure->error, failure->refusal, file_step::open};
  }
  if (place.exists()) return directory_there(name);
  std::optional<file_failure> failure = create_directory_in(place.folder, place.name, mode);
  // Another process may have made it in the meantime; that is as good.
  if (failure && failure->error == EEXIST) return directory_there(name);
  return failure;
}

std::optional<file_failure> make_directories(const named_file& name, mode_t mode) {
  std::optional<file_failure> failure = make_directory(name, mode);
  named_file parent = name;
  parent.name = parent_directory(name.name);
  if (!failure || !failure->missing() || parent.name == name.name) return failure;
  if (std::optional<file_failure> parent_failure = make_directories(parent, mode)) {
    return parent_failure;
  }
  return make_directory(name, mode);
}
