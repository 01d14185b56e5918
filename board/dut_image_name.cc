/*
 * Walks the tagged, NUL-terminated records of an image for the first non-empty DUT image name; a
 * second function tells why a name is unfit, and the walk does not call it.
 */
#include "board/dut_image_name.h"

#include <algorithm>

std::optional<std::string_view> first_dut_image_name(std::span<const uint8_t> cypress_image) {
  const std::string_view image(reinterpret_cast<const char*>(cypress_image.data()),
                               cypress_image.size());
  size_t offset = cypress_records_offset;
  while (offset < image.size() && static_cast<uint8_t>(image[offset]) != cypress_tag_end) {
    const uint8_t tag = static_cast<uint8_t>(image[offset]);
    // Text without a NUL runs to the image's end; the next offset then ends the loop.
    const size_t text_end = std::min(image.find('\0', offset + 1), image.size());
    const std::string_view text = image.substr(offset + 1, text_end - offset - 1);
    if (tag == cypress_tag_dut_image && !text.empty()) {
      // The view points into cypress_image, whose bytes must outlive it.
      return text;
    }
    offset = text_end + 1;
  }
  return std::nullopt;
}

std::optional<std::string_view> dut_image_name_problem(std::string_view name) {
  if (name.size() > dut_image_name_max) {
    return "longer than 255 bytes";
  }
  // Unsigned, since a signed char from 0x80 up would be negative and count as a control character.
  if (std::any_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7F;
      })) {
    return "a control character in it";
  }
  if (name.find('/') != std::string_view::npos) {
    return "a \"/\" in it";
  }
  if (name == "." || name == "..") {
    return "not a file name";
  }
  return std::nullopt;
}
