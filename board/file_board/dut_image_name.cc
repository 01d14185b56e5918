#include "board/file_board/dut_image_name.h"

#include <algorithm>

#include "files/path_syntax.h"
#include "records/cypress_records.h"
#include "records/record_list.h"
#include "text/quoted.h"

std::optional<std::string_view> first_dut_image_name(std::span<const uint8_t> cypress_image) {
  std::optional<std::string_view> name;
  walk_records(cypress_image, cypress_layout::records, cypress_image.size(),
               cypress_layout::tag_end, [&](const record_view& record) {
                 if (record.tag == cypress_layout::tag_dut_image && !record.text.empty()) {
                   name = record.text;
                 }
                 return !name;
               });
  return name;
}

std::optional<std::string> dut_image_name_problem(std::string_view name) {
  if (name.size() > dut_image_name_max) {
    return "longer than 255 bytes";
  }
  if (std::any_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7F;
      })) {
    return "a control character in it";
  }
  // On Windows "\" leads out of the folder as "/" does, and a drive or a
  // stream's ":" to another file.
  const auto unfit = std::find_if_not(name.begin(), name.end(), fits_file_name);
  if (unfit != name.end()) {
    return "a " + quoted(std::string_view(&*unfit, 1)) + " in it";
  }
  if (name == "." || name == "..") {
    return "not a file name";
  }
  return std::nullopt;
}
