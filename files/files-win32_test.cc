// Paths as Windows writes them: a name joined below a folder is written
// with '\' however it was given; the folder keeps its own spelling.
#include <gtest/gtest.h>

#include "files/files.h"

namespace {

TEST(WindowsJoinPath, WritesTheJoinedNameWithBackslashes) {
  const struct {
    const char* directory;
    const char* name;
    const char* joined;
  } cases[] = {
      {"C:\\fmc", "board.txt", "C:\\fmc\\board.txt"},
      {"C:\\fmc\\", "board.txt", "C:\\fmc\\board.txt"},
      {"C:/fmc/", "board.txt", "C:/fmc/board.txt"},
      {"../board", "i2c/50.bin", "../board\\i2c\\50.bin"},
      {"..\\board", "sub\\x", "..\\board\\sub\\x"},
      {"C:\\fmc", "D:\\images\\cy.eeprom", "D:\\images\\cy.eeprom"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(join_path(c.directory, c.name), c.joined) << c.directory << " " << c.name;
  }
}

}  // namespace
