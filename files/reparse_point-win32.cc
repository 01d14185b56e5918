#include "files/reparse_point.h"

bool reparse_tag_is_link(DWORD tag) {
  // The cloud tags differ from IO_REPARSE_TAG_CLOUD in the mask's bits alone.
  return (tag & ~static_cast<DWORD>(IO_REPARSE_TAG_CLOUD_MASK)) !=
         static_cast<DWORD>(IO_REPARSE_TAG_CLOUD);
}

bool is_link(HANDLE file, DWORD attributes) {
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return false;
  FILE_ATTRIBUTE_TAG_INFO tag{};
  return !GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof tag) ||
         reparse_tag_is_link(tag.ReparseTag);
}
