/*
 * Writes and walks a list of records in a byte image, each a tag, a text and a zero byte, closed
 * by a lone end tag. Call add() for each record, then finish(), which returns the offset behind
 * the end tag. walk_records() visits records until the end tag, the window's end or a visitor that
 * returns false.
 */
#include "records/record_list.h"

#include <algorithm>

record_writer::record_writer(std::span<uint8_t> image, size_t start)
    : image_(image), next_(std::min(start, image.size())) {}

// Holds back one byte for the end tag: 10 bytes with next_ at 3 leave 6.
size_t record_writer::room() const { return next_ < image_.size() ? image_.size() - 1 - next_ : 0; }

bool record_writer::add(uint8_t tag, std::string_view text) {
  // Compared so that no sum can overflow, however long the text.
  if (room() < 2 || text.size() > room() - 2) return false;
  image_[next_] = tag;
  std::ranges::copy(text, image_.begin() + static_cast<std::ptrdiff_t>(next_ + 1));
  image_[next_ + 1 + text.size()] = 0x00;
  next_ += text.size() + 2;
  return true;
}

size_t record_writer::finish(uint8_t end_tag) {
  if (next_ >= image_.size()) return next_;  // no byte for the end tag: an empty image
  image_[next_] = end_tag;
  return next_ + 1;
}

void walk_records(std::span<const uint8_t> image, size_t start, size_t window, uint8_t end_tag,
                  const std::function<bool(const record_view&)>& visit) {
  // The window limits where a record may start; its text may run on to the end of the image.
  window = std::min(window, image.size());
  size_t offset = start;
  while (offset < window && image[offset] != end_tag) {
    const auto text_begin = image.begin() + static_cast<std::ptrdiff_t>(offset + 1);
    const auto text_end = std::find(text_begin, image.end(), uint8_t{0});
    const std::string_view text(reinterpret_cast<const char*>(image.data()) + offset + 1,
                                static_cast<size_t>(text_end - text_begin));
    if (!visit({offset, image[offset], text})) return;
    offset += text.size() + 2;  // past the 0x00; without one, past the image
  }
}
