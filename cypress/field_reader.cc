#include "cypress/field_reader.h"

#include <iostream>

#include "io/field_file.h"

bool read_cypress_fields(std::istream& in, CypressImageBuilder& builder) {
  return read_fields(in, [&builder](long number, const std::string& key, const std::string& value) {
    switch (builder.apply(key, value)) {
      case CypressField::applied:
        return FieldUse::applied;
      case CypressField::unknown:
        return FieldUse::unknown;
      case CypressField::no_room:
        break;
    }
    std::cerr << "Line " << number << ": Cypress EEPROM full: " << key << " needs "
              << value.size() + 2 << " bytes, " << builder.room() << " left" << std::endl;
    return FieldUse::refused;
  });
}
