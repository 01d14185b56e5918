#include "io/image_file.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "files/test_support.h"

namespace {

struct image_file_case {
  const char* name;
  std::string contents;
  std::array<uint8_t, 4> image;
};

class ReadImageFile : public testing::TestWithParam<image_file_case> {};

// A short file reads as an erased EEPROM past its end; a long one only as
// far as the image holds.
TEST_P(ReadImageFile, HoldsTheFilesFirstBytesAndErasedOnesPastItsEnd) {
  const temp_directory temp;
  temp.write("image.bin", GetParam().contents);
  std::array<uint8_t, 4> image{};
  EXPECT_TRUE(read_image_file(temp.file("image.bin"), image));
  EXPECT_EQ(image, GetParam().image);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadImageFile,
    testing::Values(image_file_case{"Empty", "", {0xFF, 0xFF, 0xFF, 0xFF}},
                    image_file_case{"Short", std::string("\x00\x01", 2), {0x00, 0x01, 0xFF, 0xFF}},
                    image_file_case{"Exact", "ABCD", {'A', 'B', 'C', 'D'}},
                    image_file_case{"Longer", "ABCDEF", {'A', 'B', 'C', 'D'}}),
    [](const testing::TestParamInfo<image_file_case>& info) { return info.param.name; });

TEST(ReadImageFileFailure, SaysWhyOnStandardError) {
  const temp_directory temp;
  std::array<uint8_t, 4> image{};
  testing::internal::CaptureStderr();
  EXPECT_FALSE(read_image_file(temp.file("missing.bin"), image));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            temp.file("missing.bin") + ": cannot open: No such file or directory\n");
}

}  // namespace
