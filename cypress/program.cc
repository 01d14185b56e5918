#include "cypress/program.h"

#include <iostream>
#include <optional>
#include <span>

#include "board/kxdll.h"
#include "cypress/field_reader.h"
#include "cypress/image_builder.h"
#include "io/confirm.h"
#include "io/field_file.h"
#include "io/output_file.h"

step_outcome program_cypress(const std::string& field_file,
                     std::span<uint8_t, cypress_layout::image_size> image) {
  field_source file;
  if (!open_field_file(field_file, file)) return step_outcome::stopped;
  std::cout << std::endl << std::endl;

  cypress_image_builder builder(image);
  if (!read_cypress_fields(file, builder)) return step_outcome::stopped;
  const std::optional<size_t> length = builder.finish();
  if (!length) {
    std::cerr << "VID and PID must be specified" << std::endl;
    return step_outcome::stopped;
  }
  std::cout << std::endl << std::endl;

  if (!confirm()) return step_outcome::done;
  // A copy of what goes to the board; the board write does not depend on it.
  // Standard output stays silent when the copy fails: its one line goes to
  // standard error.
  write_copy(cypress_copy_file, image.first(*length));
  if (KxBoardWriteCypressEEPROM(0, 0, image.data(), static_cast<int32_t>(*length)) == 1) {
    std::cout << "Success" << std::endl;
    return step_outcome::done;
  }
  std::cout << "Failed.  This usually means the board is not connected." << std::endl;
  return step_outcome::failed;
}
