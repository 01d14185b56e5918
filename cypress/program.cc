#include "cypress/program.h"

#include <fstream>
#include <iostream>
#include <optional>

#include "app/app.h"
#include "app/confirm.h"
#include "app/field_file.h"
#include "board/kxdll.h"
#include "cypress/field_reader.h"
#include "cypress/image_builder.h"

namespace {

// A copy of what goes to the board. The board write does not depend on it, so
// a file that cannot be created is passed over.
void save_copy(size_t length) {
  std::ofstream copy("cypress.bin", std::ios::binary | std::ios::trunc);
  copy.write(reinterpret_cast<const char*>(app.cypress_eeprom),
             static_cast<std::streamsize>(length));
}

}  // namespace

bool program_cypress_eeprom() {
  if (!app.cy_given) return true;

  std::ifstream file;
  if (!open_field_file(app.cy_file, file)) return false;
  std::cout << std::endl << std::endl;

  CypressImageBuilder builder(app.cypress_eeprom);
  if (!read_cypress_fields(file, builder)) return false;
  const std::optional<size_t> length = builder.finish();
  if (!length) {
    std::cerr << "VID and PID must be specified" << std::endl;
    return false;
  }
  std::cout << std::endl << std::endl;

  if (!confirm()) return true;
  save_copy(*length);
  if (KxBoardWriteCypressEEPROM(0, 0, app.cypress_eeprom, static_cast<int32_t>(*length)) == 1) {
    std::cout << "Success" << std::endl;
  } else {
    std::cout << "Failed.  This usually means the board is not connected." << std::endl;
  }
  return true;
}
