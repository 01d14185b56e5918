#include "dut/image_file.h"

#include <fstream>

ImageFileResult write_image_file(const std::string& path, std::span<const uint8_t> image) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file.is_open()) return ImageFileResult::cannot_open;
  file.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
  // Buffered bytes meet the disk only when the file is closed.
  file.close();
  return file.fail() ? ImageFileResult::cannot_write : ImageFileResult::written;
}
