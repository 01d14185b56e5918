// The hex dump of I2C data, in the form shown on the screen and the form
// written to a save file; the two differ only in the colon after the offset.
#ifndef CARDSTAMP_I2C_HEX_DUMP_H
#define CARDSTAMP_I2C_HEX_DUMP_H

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

enum class hex_dump_form { screen, file };

// One row for every 8 bytes from offset 0 while the offset is below count:
// a line end, the offset, the row's 8 bytes in hex and then as characters
// (0x20 to 0x7A as themselves, every other byte as "."). A row always shows
// 8 bytes, also past count; no line end follows the last row. A row never
// reaches past the buffer: a count beyond the buffer's whole rows is cut.
std::string hex_dump(std::span<const uint8_t> buffer, std::size_t count, hex_dump_form form);

#endif
