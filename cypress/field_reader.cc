/*
 * Hands each field from the shared loop to the builder and translates the builder's answer for the
 * loop, printing a message only when a record has no room.
 */
#include "cypress/field_reader.h"

#include <iostream>

#include "io/field_file.h"

bool read_cypress_fields(field_source& in, cypress_image_builder& builder) {
  return read_fields(in, [&builder](long number, const std::string& key, const std::string& value) {
    switch (builder.apply(key, value)) {
      case cypress_field::applied:
        return field_use::applied;
      case cypress_field::unknown:
        return field_use::unknown;
      case cypress_field::no_room:
        break;
    }
    // The 2 added bytes are the record's tag and closing zero.
    std::cerr << "Line " << number << ": Cypress EEPROM full: " << key << " needs "
              << value.size() + 2 << " bytes, " << builder.room() << " left" << std::endl;
    return field_use::refused;
  });
}
