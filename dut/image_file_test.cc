/*
 * Checks that an image reaches its file byte for byte, and that a failed open and a failed write
 * give different results. The failures are provoked with real paths: a directory, a missing folder
 * and a full device.
 */
#include "dut/image_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(WriteImageFile, HoldsExactlyTheImageBytes) {
  std::vector<uint8_t> image;
  // Each byte value appears once, and the extra line ends would show any text-mode translation.
  for (int byte = 0; byte < 256; ++byte) image.push_back(uint8_t(byte));
  image.push_back('\n');
  image.push_back('\r');
  const std::string path = testing::TempDir() + "cardstamp_image_file.bin";
  std::ofstream(path) << std::string(2000, 'o');  // a longer file is cut
  EXPECT_EQ(write_image_file(path, image), ImageFileResult::written);
  EXPECT_EQ(contents(path), std::string(image.begin(), image.end()));
  std::remove(path.c_str());
}

TEST(WriteImageFile, SaysWhenItCannotOpen) {
  EXPECT_EQ(write_image_file(testing::TempDir(), std::vector<uint8_t>{1}),
            ImageFileResult::cannot_open);
  // Missing parent folders are not created.
  EXPECT_EQ(write_image_file(testing::TempDir() + "no/such/folder/x.bin", std::vector<uint8_t>{1}),
            ImageFileResult::cannot_open);
}

TEST(WriteImageFile, SaysWhenTheBytesDoNotReachTheFile) {
  // This device opens normally but refuses the data. Seven bytes fit in the stream's buffer, so
  // the error can appear as late as the close.
  EXPECT_EQ(write_image_file("/dev/full", std::vector<uint8_t>(7, 0x41)),
            ImageFileResult::cannot_write);
}

}  // namespace
