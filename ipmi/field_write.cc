/*
 * Fills fields from text and appends fields to an image; the text setter admits only lengths that
 * fit the coded byte's six length bits.
 */
#include "ipmi/field_write.h"

#include <cstring>

void ipmi_put_field(uint8_t* image, uint32_t& position, const ipmi_field& field) {
  // Type 3 with length 5 gives 3 * 64 + 5 = 197, or 0xC5.
  image[position] = static_cast<uint8_t>(static_cast<uint32_t>(field.type) * 64u + field.length);
  ++position;
  std::memcpy(image + position, field.data, field.length);
  position += field.length;
}

int ipmi_set_string(const char* text, ipmi_field& field) {
  if (text == nullptr) {
    return ipmi_error;
  }
  // Bounded scan: a text that reaches the field size is refused anyway.
  uint32_t length = 0;
  while (length < ipmi_field_data_size && text[length] != '\0') {
    ++length;
  }
  if (length > ipmi_field_max_length || length == 1) {
    return ipmi_error;
  }
  field.type = IPMI_TYPE_LANG_SPECIFIC;
  field.language = 0;
  field.length = length;
  std::memcpy(field.data, text, length + 1);
  return ipmi_ok;
}
