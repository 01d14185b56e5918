// Helpers for tests that work on files, on every system: a temporary
// directory that is removed with its contents, and recognisable bytes.
// Those that need POSIX calls are in files/posix_test_support.h.
#ifndef CARDSTAMP_FILES_TEST_SUPPORT_H
#define CARDSTAMP_FILES_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "files/files.h"
#include "files/followed_links.h"

// A path from a UTF-8 name and back: the tool's names are UTF-8 on every
// system, which a std::string path is not on Windows.
inline std::filesystem::path utf8_path(std::string_view name) {
  return {std::u8string(name.begin(), name.end())};
}
inline std::string utf8_name(const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  return {name.begin(), name.end()};
}

// A fresh directory under the temporary directory, the user's alone (as
// mkdtemp makes it), removed with its contents.
class temp_directory {
 public:
  temp_directory() {
    namespace fs = std::filesystem;
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      const fs::path candidate =
          fs::temp_directory_path() / ("kxdll-test-" + std::to_string(random()));
      std::error_code error;
      if (fs::create_directory(candidate, error)) {
        fs::permissions(candidate, fs::perms::owner_all, error);
        // Forward slashes, as the tests join names with them on every system.
        const std::u8string name = candidate.generic_u8string();
        path_.assign(name.begin(), name.end());
      }
    }
    if (path_.empty()) ADD_FAILURE() << "cannot make a temporary directory";
  }
  ~temp_directory() {
    std::error_code ignored;
    std::filesystem::remove_all(utf8_path(path_), ignored);
  }
  temp_directory(const temp_directory&) = delete;
  temp_directory& operator=(const temp_directory&) = delete;

  const std::string& path() const { return path_; }
  std::string file(std::string_view relative) const { return path_ + "/" + std::string(relative); }
  // How a line names relative below the directory: joined as the system
  // writes a path (files/files.h).
  std::string shown(std::string_view relative) const { return join_path(path_, relative); }

  // Writes a file below the directory, making its folders.
  void write(std::string_view relative, std::string_view contents) const {
    const std::filesystem::path target = utf8_path(file(relative));
    std::filesystem::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary)
        .write(contents.data(), static_cast<std::streamsize>(contents.size()));
  }
  void write(std::string_view relative, const std::vector<uint8_t>& bytes) const {
    write(relative, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }

  std::string read(std::string_view relative) const {
    std::ifstream in(utf8_path(file(relative)), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::vector<uint8_t> read_bytes(std::string_view relative) const {
    const std::string text = read(relative);
    return {text.begin(), text.end()};
  }

  bool exists(std::string_view relative) const {
    return std::filesystem::exists(std::filesystem::symlink_status(utf8_path(file(relative))));
  }

  // The names in a folder below the directory ("" for the directory itself), sorted.
  std::vector<std::string> entries(std::string_view relative = "") const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(utf8_path(file(relative)))) {
      names.push_back(utf8_name(entry.path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string path_;
};

// Where path leads from the working directory, as find_place finds it.
inline file_place place_of(const std::string& path) {
  file_place place;
  if (const std::optional<file_failure> failure = find_place(path, place)) {
    ADD_FAILURE() << path << ": " << failure->reason();
  }
  return place;
}

// size bytes counting up from first (wrapping): easy to tell apart in a diff.
inline std::vector<uint8_t> counting_bytes(size_t size, uint8_t first = 0) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<uint8_t>(first + i);
  }
  return bytes;
}

#endif
