// i2c/ and eeprom/ trusted as the board directory is, by their mode: Linux
// only.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "board/file_board/device_folders.h"
#include "files/posix_test_support.h"

namespace {

// The advice that ends each refusal, as a std::string so that it can be joined to the expected
// text.
const std::string how_to_go_on(trust_advice);

// Runs one board folder through several modes of i2c and of the folder that eeprom links to,
// comparing the whole refusal each time. Write permission for others is refused even with the
// sticky bit (01777), while group write alone (02775) passes.
TEST(DeviceFolders, AreRefusedWhenOthersMayWriteThem) {
  const temp_directory temp;
  board_folder folder(temp.path(), false);
  ASSERT_EQ(folder.open(), std::nullopt);
  EXPECT_EQ(device_folders_refusal(folder), std::nullopt);  // none there
  std::filesystem::create_directories(temp.file("i2c"));
  std::filesystem::create_directories(temp.file("images"));
  const struct {
    const char* folder;
    mode_t mode;
    std::optional<std::string> refusal;
  } cases[] = {
      {"i2c", 0755, std::nullopt},
      {"i2c", 01777,
       temp.file("i2c") + ": refused as the board's I2C devices: others may write it" +
           how_to_go_on},
      {"i2c", 02775, std::nullopt},
      {"images", 0777,
       temp.file("eeprom") + ": refused as the board's DUT images: others may write it" +
           how_to_go_on},
  };
  // chmod on images therefore decides the result for eeprom, and the refusal names the link, not
  // its target.
  ASSERT_EQ(symlink("images", temp.file("eeprom").c_str()), 0);  // followed by the rule
  for (const auto& c : cases) {
    // Resets i2c first, so that a mode left by an earlier case cannot cause the refusal when the
    // case is about images.
    ASSERT_EQ(chmod(temp.file("i2c").c_str(), 0755), 0);
    ASSERT_EQ(chmod(temp.file(c.folder).c_str(), c.mode), 0);
    EXPECT_EQ(device_folders_refusal(folder), c.refusal) << c.folder << " " << std::oct << c.mode;
  }
}

}  // namespace
