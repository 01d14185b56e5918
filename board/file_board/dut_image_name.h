// On an all-in-one board the Cypress EEPROM names the DUT image file. Its
// records are a record list (records/record_list.h, laid out as
// records/cypress_records.h says); the tool writes them, the board only looks
// for the name. The name comes from outside, so it is checked before it names
// any file.
#ifndef CARDSTAMP_BOARD_FILE_BOARD_DUT_IMAGE_NAME_H
#define CARDSTAMP_BOARD_FILE_BOARD_DUT_IMAGE_NAME_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The longest file name Linux file systems take.
inline constexpr size_t dut_image_name_max = 255;

// The text of the first dut_image record that has one. A text without its
// zero byte runs to the end of the image, as the tool's dump shows it.
std::optional<std::string_view> first_dut_image_name(std::span<const uint8_t> cypress_image);

// Why name cannot name a file in the eeprom folder (a "/", on Windows also
// a "\", a ":" or another character no file name holds, "." or "..", a
// control character, more than dut_image_name_max bytes), or nothing.
std::optional<std::string> dut_image_name_problem(std::string_view name);

#endif
