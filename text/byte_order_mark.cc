/*
 * Both checks look only at the leading bytes, so a text shorter than a mark passes unchanged.
 */
#include "text/byte_order_mark.h"

std::string_view without_utf8_mark(std::string_view text) {
  if (text.starts_with(utf8_byte_order_mark)) text.remove_prefix(utf8_byte_order_mark.size());
  return text;
}

bool starts_as_utf16(std::string_view text) {
  return text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
}
