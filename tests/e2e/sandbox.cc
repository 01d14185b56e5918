/*
 * Makes the temporary directory of a test and writes, reads and lists files below it. Callers
 * start with make_temp_dir and build their paths on its result; no state is kept here, so deleting
 * the directory is left to them. Creating and writing report failure by std::system_error, while
 * read_file answers with nothing.
 */
#include "tests/e2e/sandbox.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

fs::path make_temp_dir(std::string_view name) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = (base != nullptr && *base != '\0') ? base : "/tmp";
  pattern += "/e2e-";
  // Other characters become '_', so a name with a slash cannot lead into another directory: "a/b
  // c" gives "e2e-a_b_c-" and the random ending.
  for (const char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.';
    pattern += plain ? c : '_';
  }
  pattern += "-XXXXXX";
  // mkdtemp replaces the six X in place, so pattern holds the real name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "cannot create " + pattern);
  }
  return pattern;
}

namespace {

// mkdir -p with mode 0755, whatever the umask: the board library refuses a
// board directory that others may write.
void make_directories(const fs::path& directory) {
  // The empty path ends the recursion for a relative path, whose topmost parent is empty.
  if (directory.empty() || fs::is_directory(directory)) return;
  make_directories(directory.parent_path());
  // EEXIST is accepted because another process may have made the directory since the check above.
  if (mkdir(directory.c_str(), 0755) != 0 && errno != EEXIST) {
    throw std::system_error(errno, std::generic_category(), "cannot create " + directory.string());
  }
}

}  // namespace

void write_file(const fs::path& path, std::string_view bytes) {
  make_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the check after it also sees errors that come up only then.
  file.close();
  if (!file) {
    throw std::system_error(std::make_error_code(std::errc::io_error),
                            "cannot write " + path.string());
  }
}

std::optional<std::string> read_file(const fs::path& path) {
  std::error_code error;
  // symlink_status does not follow links, so a link to a regular file gives nothing too.
  if (!fs::is_regular_file(fs::symlink_status(path, error))) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> list_tree(const fs::path& dir) {
  std::vector<std::string> entries;
  for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string relative = it->path().lexically_relative(dir).generic_string();
    std::error_code error;
    // The link test comes first, since is_directory follows links and would take a link to a
    // directory for a directory.
    if (it->is_symlink(error) || !it->is_directory(error)) {
      entries.push_back(relative);
    } else if (fs::is_empty(it->path())) {
      entries.push_back(relative + "/");
    }
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}
