#include <algorithm>
#include <cerrno>

#include "board/file_board/image_file.h"
#include "files/files.h"
#include "files/windows_api.h"

// Windows opens no folder for its files: the folder is checked to be no
// link (a symbolic link or a junction), and its file opened without
// following one.
board_outcome read_image_file_in(const std::string& folder, const std::string& name,
                                 std::span<uint8_t> out) {
  const std::string path = join_path(folder, name);
  const DWORD attributes = GetFileAttributesW(wide_text(folder).c_str());
  const int error = attributes == INVALID_FILE_ATTRIBUTES              ? last_errno()
                    : (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? ELOOP
                    : (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0     ? ENOTDIR
                                                                       : 0;
  if (error != 0) {
    std::fill(out.begin(), out.end(), uint8_t{0xFF});
    if (error == ENOENT) return board_failure::kept_silent(silence::nothing_there);
    return board_failure::of_system(path, "cannot read", error);
  }
  return read_image_file(path, out, accepted_files::regular, O_NOFOLLOW);
}
