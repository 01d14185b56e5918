/*
 * Checks how an EEPROM file reads and what a write leaves in its folder, with the fixture's
 * temporary directory as the board's home. The fixture's read() and write() open the board and
 * build a new eeprom_file on every call, so what one call wrote reaches the next only through the
 * file. Tests either plant a file and look at it through the store, or write through the store and
 * look at the file.
 */
#include "board/file_board/eeprom_file_store.h"

#include <gtest/gtest.h>

#include "board/file_board/eeprom_file_store_test.h"
#include "files/files.h"
#include "files/replacement.h"

namespace {

TEST_F(EepromFileStore, AMissingFileReadsErasedAndCreatesNothing) {
  EXPECT_EQ(read(), erased);
  // The fixture fills the buffer with 0x5A before reading, so each 0xFF here was put there by the
  // read.
  EXPECT_EQ(read("cypress.eeprom", 16), std::vector<uint8_t>(16, 0xFF));
  EXPECT_FALSE(temp.exists("board"));
}

TEST_F(EepromFileStore, BytesPastTheEndOfAShortFileReadErased) {
  temp.write("board/cypress.eeprom", std::vector<uint8_t>{1, 2, 3});
  std::vector<uint8_t> expected = erased;
  expected[0] = 1;
  expected[1] = 2;
  expected[2] = 3;
  EXPECT_EQ(read(), expected);
}

TEST_F(EepromFileStore, TheFirstWriteCreatesTheBoardDirectoryAndAWholeImage) {
  // The true lets the write make the missing parents, state and state/kxdll, as well as the board
  // directory.
  eeprom_file deep(board("state/kxdll/board", true), "dut.eeprom");
  ASSERT_EQ(said(deep.write(std::vector<uint8_t>{0xC0, 0x01})), "done");
  std::vector<uint8_t> expected = erased;
  expected[0] = 0xC0;
  expected[1] = 0x01;
  EXPECT_EQ(temp.read_bytes("state/kxdll/board/dut.eeprom"), expected);
}

// A board directory named with a typo in a parent is not a new board.
TEST_F(EepromFileStore, WithoutItsParentTheBoardDirectoryIsNotCreated) {
  // Parents are not made by default, so the write fails while making the folder, and its line
  // names the directory, not the EEPROM file.
  eeprom_file typo(board("typo/board"), "dut.eeprom");
  EXPECT_EQ(said(typo.write(std::vector<uint8_t>{0xC0})),
            temp.file("typo/board") + ": cannot create directory: No such file or directory");
  EXPECT_FALSE(temp.exists("typo"));
}

// The longest names a file system takes leave no room for ".NAME.lock" as
// it stands; two that share their first bytes still take two locks.
TEST_F(EepromFileStore, TheLongestNamesAreWritten) {
  // ".NAME.lock" adds six bytes to the name, so 250 already gives 256, one more than a name may
  // have.
  for (const size_t length : {250u, 255u}) {
    const std::string name(length, 'n');
    ASSERT_EQ(write(std::vector<uint8_t>{1}, name), "done") << length;
    // The second write finds the image and lock file of the first in place and must still replace
    // it.
    ASSERT_EQ(write(std::vector<uint8_t>{2}, name), "done") << length;
    EXPECT_EQ(temp.read_bytes("board/" + name)[0], 2) << length;
  }
  // Two images and a lock for each; a shared lock would make it three.
  EXPECT_EQ(temp.entries("board").size(), 4u);
}

TEST_F(EepromFileStore, AWriteReplacesTheFirstBytesAndKeepsTheRest) {
  const std::vector<uint8_t> old_image = counting_bytes(KX_EEPROM_SIZE);
  ASSERT_EQ(write(old_image), "done");
  ASSERT_EQ(write(std::vector<uint8_t>(4, 0xAA)), "done");
  std::vector<uint8_t> expected = old_image;
  std::fill(expected.begin(), expected.begin() + 4, uint8_t{0xAA});
  EXPECT_EQ(read(), expected);
  EXPECT_EQ(temp.read_bytes("board/cypress.eeprom"), expected);
}

TEST_F(EepromFileStore, BytesPastTheEepromInALongFileAreKept) {
  // Ten bytes more than a write can cover, so they survive only if the new image starts from the
  // old one.
  const std::vector<uint8_t> old_image = counting_bytes(KX_EEPROM_SIZE + 10);
  temp.write("board/cypress.eeprom", old_image);
  ASSERT_EQ(write(std::vector<uint8_t>(KX_EEPROM_SIZE, 0)), "done");
  const std::vector<uint8_t> now = temp.read_bytes("board/cypress.eeprom");
  ASSERT_EQ(now.size(), size_t{KX_EEPROM_SIZE} + 10);
  EXPECT_EQ(std::vector<uint8_t>(now.begin(), now.begin() + KX_EEPROM_SIZE),
            std::vector<uint8_t>(KX_EEPROM_SIZE, 0));
  EXPECT_EQ(std::vector<uint8_t>(now.begin() + KX_EEPROM_SIZE, now.end()),
            std::vector<uint8_t>(old_image.begin() + KX_EEPROM_SIZE, old_image.end()));
}

TEST_F(EepromFileStore, AWriteBelowARegularFileFailsAndCreatesNothing) {
  temp.write("board/file", "x");
  const std::string below = join_path(temp.file("board"), "file/cypress.eeprom");
  EXPECT_EQ(write(erased, "file/cypress.eeprom"), below + ": cannot write: Not a directory");
  EXPECT_EQ(temp.read("board/file"), "x");
  EXPECT_EQ(temp.entries("board"), std::vector<std::string>{"file"});
  std::vector<uint8_t> bytes(KX_EEPROM_SIZE);
  // Only a missing file reads as erased; a path that runs through a regular file is an error for
  // the read too.
  EXPECT_EQ(said(at("file/cypress.eeprom").read(bytes)), below + ": cannot read: Not a directory");
}

TEST_F(EepromFileStore, TemporariesOfKilledWritersGoAtTheNextWrite) {
  temp.write("board/cypress.eeprom", erased);
  // Stands for what a writer killed before its rename leaves behind. The next write removes it
  // once it holds the lock, and the lock file itself stays.
  temp.write("board/" + temporary_name("cypress.eeprom"), "half an image");
  ASSERT_EQ(write(std::vector<uint8_t>{1}), "done");
  EXPECT_EQ(temp.entries("board"), lock_and_eeprom);
}

}  // namespace
