/*
 * Looks up the two device folders below the board folder and hands each one's status to
 * writers_refusal. The first reason found becomes the returned line, so when both would be refused
 * only the I2C folder's is told.
 */
#include "board/file_board/device_folders.h"

#include <string_view>

#include "board/file_board/all_in_one_image.h"
#include "board/file_board/i2c_file_device.h"

std::optional<std::string> device_folders_refusal(const board_folder& folder) {
  const struct {
    std::string_view name;
    std::string_view what;
  } folders[] = {{i2c_device_folder, "the board's I2C devices"},
                 {all_in_one_image_folder, "the board's DUT images"}};
  for (const auto& entry : folders) {
    file_place place;
    // What is missing, or no folder, is the operations' to report.
    if (find_place(folder.file(entry.name), place) || !place.exists() ||
        place.status->type != file_type::directory) {
      continue;
    }
    // Reached only with a directory that exists, so place.status holds a value here.
    if (std::optional<std::string> reason = writers_refusal(*place.status)) {
      return trust_refusal(folder.shown(entry.name), entry.what, *reason);
    }
  }
  return std::nullopt;
}
