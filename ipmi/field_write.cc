#include "ipmi/field_write.h"

#include <cstring>

void ipmi_put_field(uint8_t* image, uint32_t& position, const ipmi_field& field) {
  image[position] = static_cast<uint8_t>(static_cast<uint32_t>(field.type) * 64u + field.length);
  ++position;
  std::memcpy(image + position, field.data, field.length);
  position += field.length;
}
