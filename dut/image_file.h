// Writing a DUT EEPROM image to a file: exactly its bytes, in binary.
#ifndef CARDSTAMP_DUT_IMAGE_FILE_H
#define CARDSTAMP_DUT_IMAGE_FILE_H

#include <cstdint>
#include <span>
#include <string>

enum class ImageFileResult { written, cannot_open, cannot_write };

// Creates or truncates the file and writes the image into it. cannot_write
// means the file was opened but does not hold the whole image (a full disk,
// an I/O error); it is left as it is.
ImageFileResult write_image_file(const std::string& path, std::span<const uint8_t> image);

#endif
