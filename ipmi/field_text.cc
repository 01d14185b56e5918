/*
 * Turns the data bytes of a field into zero-terminated text. ipmi_field_to_string limits the
 * length to the data array, empties the buffer, then picks a decoder by type; the language counts
 * only for language-specific text. The decoders do not check the buffer size: the assertions below
 * prove that the longest result fits.
 */
#include "ipmi/field_text.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t sixbit_characters(uint32_t bytes) { return bytes * 8 / 6; }

static_assert(sixbit_characters(ipmi_field_data_size) + 1 <= ipmi_text_size);
static_assert(ipmi_field_data_size + 1 <= ipmi_text_size);

// Character i is stream bits 6i to 6i+5 of the little-endian bit stream.
void decode_sixbit(const uint8_t* data, uint32_t bytes, char* text) {
  const uint32_t characters = sixbit_characters(bytes);
  for (uint32_t i = 0; i < characters; ++i) {
    const uint32_t bit = 6 * i;
    const uint32_t byte = bit / 8;
    uint32_t stream = data[byte];
    // The last character may lie wholly in the last byte, which has no successor to read: with
    // three bytes, character 3 starts at bit 18 and is 0xA6 >> 2 = 0x29, or 'I'.
    if (byte + 1 < bytes) stream |= uint32_t{data[byte + 1]} << 8;
    text[i] = static_cast<char>(0x20 + ((stream >> (bit % 8)) & 0x3F));
  }
  text[characters] = '\0';
}

void decode_bcd_plus(const uint8_t* data, uint32_t bytes, char* text) {
  static constexpr char alphabet[] = "0123456789 -.";
  // Leaves out the literal's terminating zero, giving 13 codes, 0 to 12.
  constexpr uint8_t codes = sizeof alphabet - 1;
  for (uint32_t i = 0; i < bytes; ++i) text[i] = data[i] < codes ? alphabet[data[i]] : '?';
  text[bytes] = '\0';
}

}  // namespace

bool ipmi_is_english(uint32_t language) {
  return language == 0 || language == 25 || language == 255;
}

int ipmi_field_to_string(const ipmi_field& field, char (&text)[ipmi_text_size]) {
  const uint32_t bytes = std::min(field.length, ipmi_field_data_size);
  text[0] = '\0';
  switch (field.type) {
    case IPMI_TYPE_LANG_SPECIFIC:
      if (!ipmi_is_english(field.language)) return ipmi_error;
      std::memcpy(text, field.data, bytes);
      text[bytes] = '\0';
      return ipmi_ok;
    case IPMI_TYPE_6BIT_ASCII:
      decode_sixbit(field.data, bytes, text);
      return ipmi_ok;
    case IPMI_TYPE_BCD:
      decode_bcd_plus(field.data, bytes, text);
      return ipmi_ok;
    default:
      return ipmi_error;
  }
}
