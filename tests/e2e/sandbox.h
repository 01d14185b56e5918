// The temporary directory of a case and the files in it.
#ifndef CARDSTAMP_TESTS_E2E_SANDBOX_H
#define CARDSTAMP_TESTS_E2E_SANDBOX_H

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A new, empty directory "e2e-NAME-XXXXXX" in $TMPDIR (or /tmp). Throws
// std::system_error.
std::filesystem::path make_temp_dir(std::string_view name);

// Writes bytes to path, creating the parent directories. Throws
// std::system_error.
void write_file(const std::filesystem::path& path, std::string_view bytes);

// The bytes of a regular file, or nothing when path is not one.
std::optional<std::string> read_file(const std::filesystem::path& path);

// Every entry below dir that is not a directory, and every empty directory
// as "name/", relative to dir and sorted; symbolic links are not followed.
std::vector<std::string> list_tree(const std::filesystem::path& dir);

#endif
