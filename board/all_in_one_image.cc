/*
 * Handles the DUT image of an all-in-one board, which is a file in a folder of the board
 * directory. Reading takes the file's name from the Cypress image, checks it and then reads that
 * file into out; writing is refused every time.
 */
#include "board/all_in_one_image.h"

#include <optional>

#include "board/dut_image_name.h"
#include "board/folder_image.h"
#include "board/problem.h"
#include "board/quoted.h"
#include "files/files.h"

bool read_all_in_one_image(const std::string& board_directory,
                           std::span<const uint8_t> cypress_image, std::span<uint8_t> out) {
  const std::optional<std::string_view> name = first_dut_image_name(cypress_image);
  // An image that names no DUT image fails without a noted problem, while a refused name below is
  // noted with its reason.
  if (!name) {
    return false;
  }
  const std::string folder = join_path(board_directory, all_in_one_image_folder);
  // The name comes from EEPROM bytes, so it is checked before it becomes part of a path.
  if (const std::optional<std::string_view> problem = dut_image_name_problem(*name)) {
    note_problem(folder + ": refused the Cypress EEPROM's dut_image " + quoted(*name) + ": " +
                 std::string(*problem));
    return false;
  }
  // A link placed there could lead anywhere: only a file of the folder is
  // read, and the folder is not a link either.
  return read_folder_image(folder, std::string(*name), out) == image_read::done;
}

// Returns false after noting the reason, so a caller can return the result as its own.
bool refuse_all_in_one_write(const std::string& board_directory) {
  note_problem(join_path(board_directory, all_in_one_image_folder) +
               ": cannot write the DUT EEPROM: on an all-in-one board the DUT image is the file "
               "eeprom/NAME that the Cypress EEPROM's dut_image names, made with -dut_image");
  return false;
}
