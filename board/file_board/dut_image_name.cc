/*
 * Picks the image file name out of the Cypress records and, as a separate step, judges whether it
 * is a plain file name. The first function does not check, so callers must run the second before
 * opening anything.
 */
#include "board/file_board/dut_image_name.h"

#include <algorithm>

#include "records/cypress_records.h"
#include "records/record_list.h"

std::optional<std::string_view> first_dut_image_name(std::span<const uint8_t> cypress_image) {
  std::optional<std::string_view> name;
  walk_records(cypress_image, cypress_layout::records, cypress_image.size(),
               cypress_layout::tag_end, [&](const record_view& record) {
                 if (record.tag == cypress_layout::tag_dut_image && !record.text.empty()) {
                   name = record.text;
                 }
                 // Goes on only while no name is found, so a later record cannot replace the
                 // first.
                 return !name;
               });
  return name;
}

std::optional<std::string_view> dut_image_name_problem(std::string_view name) {
  if (name.size() > dut_image_name_max) {
    return "longer than 255 bytes";
  }
  if (std::any_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as below
        // 0x20 without the cast.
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
