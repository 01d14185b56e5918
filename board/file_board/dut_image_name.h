// On an all-in-one board the Cypress EEPROM names the DUT image file
// (records/cypress_records.h finds the name). The name comes from outside,
// so it is checked before it names any file.
#ifndef CARDSTAMP_BOARD_FILE_BOARD_DUT_IMAGE_NAME_H
#define CARDSTAMP_BOARD_FILE_BOARD_DUT_IMAGE_NAME_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The longest file name Linux file systems take.
inline constexpr size_t dut_image_name_max = 255;

// Why name cannot name a file in the eeprom folder (a "/", on Windows also
// a "\", a ":" or another character no file name holds, "." or "..", a
// control character, more than dut_image_name_max bytes), or nothing.
std::optional<std::string> dut_image_name_problem(std::string_view name);

#endif
