/*
 * Builds a DUT EEPROM image from a field file and delivers it either to a named file or, once the
 * operator agrees, to a copy on disk and the board. Both builders fill the caller's buffer and
 * return the length used, and only that many bytes are passed on.
 */
#include "dut/program.h"

#include <iostream>

#include "dut/failure_causes.h"
#include "dut/fmc_fields.h"
#include "dut/tagged_image.h"
#include "io/confirm.h"
#include "io/output_file.h"
#include "text/outside_text.h"

namespace {

bool write_dut_image_file(const std::string& path, std::span<const uint8_t> image) {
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
  // Reached only by a status outside the three above, which counts as not written.
  return false;
}

}  // namespace

std::string dut_output_file(const std::optional<std::string>& image_file) {
  return image_file.value_or(dut_copy_file);
}

step_outcome program_dut(const dut_programming& job) {
  const size_t length = job.kind != 0 ? parse_fmc_fields(job.field_file, job.fru, job.image)
                                      : build_tagged_image_from(job.field_file, job.image);
  // Length 0 is how either builder reports failure; nothing has been written or asked by then.
  if (length == 0) return step_outcome::stopped;
  const std::span<const uint8_t> image = job.image.first(length);
  if (job.image_file) {
    return write_dut_image_file(*job.image_file, image) ? step_outcome::done
                                                        : step_outcome::stopped;
  }

  std::cout << std::endl << std::endl;
  if (!confirm()) return step_outcome::done;
  // dut.bin is the operator's copy; the board write goes ahead without it.
  // Standard output stays silent when the copy fails: its one line goes to
  // standard error.
  write_copy(dut_copy_file, image);
  // Only a result of 1 counts as success; any other leads to the list of likely causes.
  if (KxBoardWriteDutEEPROM(0, 0, image.data(), static_cast<int32_t>(length)) == 1) {
    std::cout << "Success" << std::endl;
    return step_outcome::done;
  }
  print_failure_causes("Failed.  This usually means:");
  return step_outcome::failed;
}
