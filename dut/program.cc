#include "dut/program.h"

#include <cstdint>
#include <iostream>
#include <span>

#include "app/app.h"
#include "board/kxdll.h"
#include "dut/failure_causes.h"
#include "dut/fmc_fields.h"
#include "dut/tagged_image.h"
#include "io/confirm.h"
#include "io/output_file.h"

namespace {

bool write_dut_image_file(std::span<const uint8_t> image) {
  switch (write_output_file(app.dut_image_file, image).status) {
    case OutputStatus::written:
      std::cout << "Wrote EEPROM image to " << app.dut_image_file << std::endl;
      return true;
    case OutputStatus::cannot_open:
      std::cerr << "Error opening:" << app.dut_image_file << std::endl;
      return false;
    case OutputStatus::cannot_write:
      std::cerr << "Error writing:" << app.dut_image_file << std::endl;
      return false;
  }
  return false;
}

}  // namespace

std::string dut_output_file() { return app.dut_image_given ? app.dut_image_file : dut_copy_file; }

bool program_dut_eeprom() {
  if (!app.dut_given) return true;
  const size_t length = app.dut_eeprom_type != 0 ? parse_fmc_dut_fields() : build_tagged_dut_image();
  if (length == 0) return false;
  const std::span<const uint8_t> image(app.dut_eeprom, length);
  if (app.dut_image_given) return write_dut_image_file(image);

  std::cout << std::endl << std::endl;
  if (!confirm()) return true;
  // dut.bin is the operator's copy; the board write goes ahead without it.
  write_copy(dut_copy_file, image);
  if (KxBoardWriteDutEEPROM(0, 0, app.dut_eeprom, static_cast<int32_t>(length)) == 1) {
    std::cout << "Success" << std::endl;
  } else {
    print_failure_causes("Failed.  This usually means:");
  }
  return true;
}
