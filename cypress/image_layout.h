// Where the fields of the capture board's 1024-byte Cypress EEPROM image lie.
// Bytes 0 to 7 are the USB controller's boot header; the rest is ours. The
// records behind the fixed fields are laid out in records/cypress_records.h.
#ifndef CARDSTAMP_CYPRESS_IMAGE_LAYOUT_H
#define CARDSTAMP_CYPRESS_IMAGE_LAYOUT_H

#include <cstddef>
#include <cstdint>

#include "board/kxdll.h"
#include "records/cypress_records.h"

namespace cypress_layout {

inline constexpr size_t image_size = KX_EEPROM_SIZE;

inline constexpr size_t boot_mode = 0;      // 1 byte
inline constexpr size_t vid = 1;            // 2 bytes, little-endian
inline constexpr size_t pid = 3;            // 2 bytes, little-endian
inline constexpr size_t version = 5;        // 2 bytes, little-endian
inline constexpr size_t config = 7;         // 1 byte
inline constexpr size_t reserved = 8;       // 1 byte
inline constexpr size_t memory_size = 9;    // 4 bytes, big-endian
inline constexpr size_t memory_speed = 13;  // 4 bytes, big-endian

// The controller takes its vendor, product and release identifiers from the
// EEPROM with this boot mode, the one the tool writes; it writes the config
// and reserved bytes 0.
inline constexpr uint8_t boot_mode_identifiers = 0xC0;

}  // namespace cypress_layout

#endif
