/*
 * Reads one EEPROM and prints it only if the read succeeded.
 */
#include "eeprom/dump.h"

#include <iostream>

void dump_eeprom(eeprom_layout& layout, eeprom_image image) {
  std::cout << "Reading " << layout.eeprom() << " EEPROM ..." << std::endl;
  if (layout.read(image)) layout.print(image);
}
