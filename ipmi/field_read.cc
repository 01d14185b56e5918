#include "ipmi/field_read.h"

#include <cstring>

int ipmi_get_field(const uint8_t*& cursor, uint32_t& remaining, uint32_t language,
                   ipmi_field* field, bool& end) {
  if (remaining == 0) {
    end = false;
    return ipmi_ok;
  }
  if (*cursor == ipmi_end_of_fields) {
    end = true;
    return ipmi_ok;
  }
  const uint8_t type_length = *cursor;
  ++cursor;
  --remaining;
  const uint32_t length = type_length & 0x3Fu;
  if (length > remaining) {
    return ipmi_error;
  }
  if (field != nullptr) {
    *field = ipmi_field{};
    field->type = type_length >> 6;
    field->length = length;
    field->language = language;
    std::memcpy(field->data, cursor, length);
  }
  cursor += length;
  remaining -= length;
  return ipmi_ok;
}

int ipmi_get_custom_fields(const uint8_t*& cursor, uint32_t& remaining, ipmi_field_list& list,
                           uint32_t language, ipmi_field*& table_cursor, uint32_t& table_capacity) {
  list = ipmi_field_list{};
  ipmi_field* const first = table_cursor;
  int result = ipmi_ok;
  for (;;) {
    // An area must end with its marker: running out of image first means
    // the image was cut short.
    if (remaining == 0) {
      result = ipmi_error;
      break;
    }
    if (*cursor == ipmi_end_of_fields) {
      ++cursor;
      --remaining;
      break;
    }
    ++list.num_found;
    ipmi_field* const slot =
        (table_cursor != nullptr && table_capacity != 0) ? table_cursor : nullptr;
    bool end = false;
    if (ipmi_get_field(cursor, remaining, language, slot, end) != ipmi_ok) {
      result = ipmi_error;
      break;
    }
    // The entry is taken only once the field is in it, so a failed read
    // leaves no unused gap in the shared table.
    if (slot != nullptr) {
      ++table_cursor;
      --table_capacity;
      ++list.num_filled;
    }
  }
  if (list.num_filled > 0) {
    list.fields = first;
  }
  return result;
}
