#include "records/cypress_records.h"

#include "records/record_list.h"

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
