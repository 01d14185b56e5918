/*
 * Finds the DUT image by the name in the Cypress image, checks that name, and only then builds a
 * path from it and reads the file. A write has no such path and gets a refusal that says how the
 * image is made.
 */
#include "board/file_board/all_in_one_image.h"

#include <optional>

#include "board/file_board/dut_image_name.h"
#include "board/file_board/image_file.h"
#include "files/files.h"
#include "records/cypress_records.h"
#include "text/quoted.h"

board_outcome read_all_in_one_image(const board_folder& folder,
                                    std::span<const uint8_t> cypress_image,
                                    std::span<uint8_t> out) {
  const std::optional<std::string_view> name = first_dut_image_name(cypress_image);
  if (!name) {
    return board_failure::kept_silent(silence::nothing_there);
  }
  const std::string images = folder.shown(all_in_one_image_folder);
  // Must come before join_path: a name with a problem never becomes part of a path. The line
  // quotes the name, since it comes from the EEPROM's bytes.
  if (const std::optional<std::string> problem = dut_image_name_problem(*name)) {
    return board_failure::told(images + ": refused the Cypress EEPROM's dut_image " +
                               quoted(*name) + ": " + *problem);
  }
  // A link placed there could lead anywhere: only a file of the folder is
  // read, and the folder is not a link either.
  const std::string relative = join_path(all_in_one_image_folder, *name);
  // relative is what gets opened, while the path joined from images is only what messages show.
  named_file file = folder.file(relative);
  file.links = link_rule::none;
  return read_image_file(file, join_path(images, *name), out, accepted_files::regular);
}

board_failure all_in_one_write_refusal(const board_folder& folder) {
  return board_failure::told(
      folder.shown(all_in_one_image_folder) +
      ": cannot write the DUT EEPROM: on an all-in-one board the DUT image is the file "
      "eeprom/NAME that the Cypress EEPROM's dut_image names, made with -dut_image");
}
