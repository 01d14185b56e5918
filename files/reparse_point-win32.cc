#include <optional>

#include "files/reparse_point.h"

bool reparse_tag_is_link(DWORD tag) {
  // The cloud tags differ from IO_REPARSE_TAG_CLOUD in the mask's bits alone.
  return (tag & ~static_cast<DWORD>(IO_REPARSE_TAG_CLOUD_MASK)) !=
         static_cast<DWORD>(IO_REPARSE_TAG_CLOUD);
}

namespace {

std::optional<DWORD> reparse_tag_of(HANDLE file) {
  FILE_ATTRIBUTE_TAG_INFO tag{};
  if (!GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof tag)) {
    return std::nullopt;
  }
  return tag.ReparseTag;
}

}  // namespace

bool is_link(HANDLE file, DWORD attributes) {
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return false;
  const std::optional<DWORD> tag = reparse_tag_of(file);
  return !tag || reparse_tag_is_link(*tag);
}

bool is_mount_point(HANDLE file) {
  return reparse_tag_of(file) == static_cast<DWORD>(IO_REPARSE_TAG_MOUNT_POINT);
}
