// Where the Cypress EEPROM's records lie and what their tags mean. The tool
// writes and dumps them (cypress/image_layout.h holds the rest of the image's
// layout); the board library reads the DUT image's name from them, so this
// part of the layout sits at the bottom, where both reach it.
#ifndef CARDSTAMP_RECORDS_CYPRESS_RECORDS_H
#define CARDSTAMP_RECORDS_CYPRESS_RECORDS_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace cypress_layout {

inline constexpr size_t records = 17;  // tagged records, then the end tag

// A record is its tag, its text and a zero byte; the end tag stands alone.
inline constexpr uint8_t tag_desc = 0;
inline constexpr uint8_t tag_end = 1;
inline constexpr uint8_t tag_dut_image = 2;

}  // namespace cypress_layout

// The text of the first dut_image record that has one: the DUT image's file
// on an all-in-one board. A text without its zero byte runs to the end of the
// image, as the tool's dump shows it.
std::optional<std::string_view> first_dut_image_name(std::span<const uint8_t> cypress_image);

#endif
