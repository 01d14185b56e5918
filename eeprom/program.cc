#include "eeprom/program.h"

#include <iostream>

#include "io/confirm.h"
#include "io/output_file.h"
#include "text/outside_text.h"

namespace {

bool write_image_file(const std::string& path, std::span<const uint8_t> image) {
  switch (write_output_file(path, image).status) {
    case output_status::written:
      std::cout << "Wrote EEPROM image to " << outside_text{path} << std::endl;
      return true;
    case output_status::cannot_open:
      std::cerr << "Error opening:" << outside_text{path} << std::endl;
      return false;
    case output_status::cannot_write:
      std::cerr << "Error writing:" << outside_text{path} << std::endl;
      return false;
  }
  return false;
}

}  // namespace

step_outcome program_eeprom(eeprom_layout& layout, const std::string& field_file,
                            eeprom_image image, const std::optional<std::string>& image_file) {
  const std::optional<size_t> length = layout.build(field_file, image);
  if (!length) return step_outcome::stopped;
  const std::span<const uint8_t> built = image.first(*length);
  if (image_file)
    return write_image_file(*image_file, built) ? step_outcome::done : step_outcome::stopped;

  std::cout << std::endl << std::endl;
  if (!confirm()) return step_outcome::done;
  // The copy is the operator's; the board write goes ahead without it.
  // Standard output stays silent when the copy fails: its one line goes to
  // standard error.
  write_copy(std::string(layout.copy_file()), built);
  return layout.write(built) ? step_outcome::done : step_outcome::failed;
}
