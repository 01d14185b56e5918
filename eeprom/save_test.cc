/*
 * Runs save_eeprom against a fake layout whose board bytes, read result and saved lines each test
 * sets beforehand, then checks the result, the file and what was printed on the two output
 * streams.
 */
#include "eeprom/save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "eeprom/fake_layout_test.h"
#include "io/text_file.h"

namespace {

class SaveEeprom : public fake_layout_step {
 protected:
  void SetUp() override {
    // The first test looks for this byte in saved_from, to show that the image handed to save is
    // the one just read from the board.
    layout.board[0] = 0x42;
    layout.saved->add("name", "ADC1", "the name");
  }

  bool save(const std::string& file) {
    return printed([&] { return save_eeprom(layout, work.file(file), image); });
  }
};

TEST_F(SaveEeprom, WritesTheLinesOfWhatTheBoardHolds) {
  EXPECT_TRUE(save("saved.txt"));
  EXPECT_EQ(layout.saved_from, 0x42);
  EXPECT_EQ(work.read("saved.txt"), text_file_bytes("name=ADC1\n"));  // CR LF on Windows
  EXPECT_EQ(out, "Saved Fake EEPROM to " + work.file("saved.txt") + "\n");
  EXPECT_EQ(err, "");
}

TEST_F(SaveEeprom, FailsAfterNamingWhatItDidNotKeep) {
  layout.saved->leave_out("the product area");
  layout.saved->leave_out("a custom field");
  EXPECT_FALSE(save("saved.txt"));
  EXPECT_EQ(work.read("saved.txt"), text_file_bytes("name=ADC1\n"));  // CR LF on Windows
  const std::string name = work.file("saved.txt");
  EXPECT_EQ(err, name + ": not kept: the product area\n" + name + ": not kept: a custom field\n");
}

TEST_F(SaveEeprom, WritesNothingWhereTheBoardOrTheLayoutHasNothing) {
  layout.board_reads = false;
  EXPECT_FALSE(save("unread.txt"));
  EXPECT_EQ(out, "read refused\n");
  // The board has to read again here: otherwise save_eeprom would return after the read and never
  // ask the layout for its lines.
  layout.board_reads = true;
  layout.saved.reset();
  EXPECT_FALSE(save("empty.txt"));
  EXPECT_EQ(out, "nothing to save\n");
  EXPECT_FALSE(std::filesystem::exists(work.file("unread.txt")));
  EXPECT_FALSE(std::filesystem::exists(work.file("empty.txt")));
}

TEST_F(SaveEeprom, AFileThatCannotBeWrittenFailsWithItsLine) {
  // A file below saved.txt makes saved.txt itself a folder, so opening it for writing fails.
  work.write("saved.txt/kept", "");
  EXPECT_FALSE(save("saved.txt"));
  EXPECT_EQ(out, "");
  EXPECT_EQ(err, work.file("saved.txt") + ": cannot open: Is a directory\n");
}

}  // namespace
