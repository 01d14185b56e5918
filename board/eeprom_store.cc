#include "board/eeprom_store.h"

#include "board/eeprom_file_store.h"

const eeprom_store& eeprom_store_for(std::string_view /*location*/) {
  // Every location is a file path for now.
  return eeprom_file_store;
}
