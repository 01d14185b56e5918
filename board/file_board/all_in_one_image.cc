/*
 * Finds the DUT image of a board that keeps it in a file: the name comes out of the Cypress image,
 * is checked, and only then is looked up in the eeprom folder. Writes have no such path and get a
 * fixed refusal.
 */
#include "board/file_board/all_in_one_image.h"

#include <optional>

#include "board/file_board/dut_image_name.h"
#include "board/file_board/image_file.h"
#include "files/files.h"
#include "text/quoted.h"

board_outcome read_all_in_one_image(const std::string& board_directory,
                                    std::span<const uint8_t> cypress_image,
                                    std::span<uint8_t> out) {
  const std::optional<std::string_view> name = first_dut_image_name(cypress_image);
  if (!name) {
    return board_failure::kept_silent(silence::nothing_there);
  }
  const std::string folder = join_path(board_directory, all_in_one_image_folder);
  // Must come before the name is used as a file: "../board.txt" ends here with the reason, and
  // nothing is opened.
  if (const std::optional<std::string_view> problem = dut_image_name_problem(*name)) {
    return board_failure::told(folder + ": refused the Cypress EEPROM's dut_image " +
                               quoted(*name) + ": " + std::string(*problem));
  }
  // A link placed there could lead anywhere: only a file of the folder is
  // read, and the folder is not a link either.
  return read_image_file_in(folder, std::string(*name), out);
}

// Touches no file; the path serves only to show the user where the image belongs.
board_failure all_in_one_write_refusal(const std::string& board_directory) {
  return board_failure::told(
      join_path(board_directory, all_in_one_image_folder) +
      ": cannot write the DUT EEPROM: on an all-in-one board the DUT image is the file "
      "eeprom/NAME that the Cypress EEPROM's dut_image names, made with -dut_image");
}
