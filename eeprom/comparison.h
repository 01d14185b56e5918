// How the bytes an EEPROM holds compare with an image built from a field
// file, for -verify's line.
#ifndef CARDSTAMP_EEPROM_COMPARISON_H
#define CARDSTAMP_EEPROM_COMPARISON_H

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>

struct image_comparison {
  size_t length = 0;     // of the image built
  size_t differing = 0;  // of its bytes, those the EEPROM holds otherwise
  size_t first = 0;      // the offset of the first of them
  uint8_t expected = 0;  // and its byte, built and read
  uint8_t read = 0;
  // On a match, where the layout keeps one: the manufacturing date the
  // EEPROM holds, "2027-01-03 07:17 UTC".
  std::string made;

  bool matches() const { return differing == 0; }
};

// The bytes of built against the first bytes of eeprom, which holds at
// least as many; those at the offsets left_out are not compared.
image_comparison compare_images(std::span<const uint8_t> built, std::span<const uint8_t> eeprom,
                                std::span<const size_t> left_out = {});

// How many of bytes hold something: neither 0x00, as a built image has past
// its end, nor 0xFF, as an erased part has. Programming writes only the
// image, so such bytes past it stay where they are.
size_t bytes_holding_data(std::span<const uint8_t> bytes);

// "matches NAME[, made DATE]", or "differs from NAME at offset 0x1F:
// expected 0x32, read 0x00; 3 of 172 bytes differ", NAME as the stream
// shows a text from outside.
void print_comparison(std::ostream& out, const image_comparison& comparison,
                      const std::string& field_file);

#endif
