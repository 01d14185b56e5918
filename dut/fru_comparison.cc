#include "dut/fru_comparison.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ipmi/ipmi.h"

namespace {

constexpr size_t header_board_offset = 3;  // its byte in the common header
constexpr size_t area_length = 1;          // the board area's bytes from its start
constexpr size_t mfg_date = 3;             // three bytes, least significant first

std::string date_text(std::span<const uint8_t, 3> bytes) {
  const ipmi_system_time time =
      ipmi_minutes_to_time(bytes[0] | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02u:%02u UTC", time.year, time.month, time.day,
                time.hour, time.minute);
  return text;
}

}  // namespace

image_comparison compare_fru_images(std::span<const uint8_t> built,
                                    std::span<const uint8_t> eeprom) {
  // The builder's image always has its board area; where one has none, or
  // one too short for its date, every byte counts as built.
  const size_t board =
      built.size() > header_board_offset ? size_t{built[header_board_offset]} * ipmi_area_unit : 0;
  const size_t length = board != 0 && board + area_length < built.size()
                            ? built[board + area_length] * ipmi_area_unit
                            : 0;
  if (length < mfg_date + 4 || board + length > built.size()) return compare_images(built, eeprom);

  // The image as it would have been built at the EEPROM's date: its date,
  // and the area's checksum that follows from it.
  std::vector<uint8_t> dated(built.begin(), built.end());
  std::copy_n(eeprom.begin() + static_cast<std::ptrdiff_t>(board + mfg_date), 3,
              dated.begin() + static_cast<std::ptrdiff_t>(board + mfg_date));
  const size_t checksum = board + length - 1;
  dated[checksum] = static_cast<uint8_t>(
      ipmi_checksum(dated.data(), static_cast<uint32_t>(board), static_cast<uint32_t>(length - 1)));
  image_comparison comparison = compare_images(dated, eeprom);
  if (comparison.matches()) {
    comparison.made = date_text(eeprom.subspan(board + mfg_date).first<3>());
  }
  return comparison;
}
