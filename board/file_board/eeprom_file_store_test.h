// The EEPROM files of a board in a temporary directory, shared by the tests
// that run everywhere and those that run on Linux alone.
#ifndef CARDSTAMP_BOARD_FILE_BOARD_EEPROM_FILE_STORE_TEST_H
#define CARDSTAMP_BOARD_FILE_BOARD_EEPROM_FILE_STORE_TEST_H

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/file_board/eeprom_file_store.h"
#include "board/kxdll.h"
#include "board/test_support.h"
#include "tests/board_said.h"

inline const std::vector<uint8_t> erased(KX_EEPROM_SIZE, 0xFF);
// What a replaced EEPROM file leaves in its folder: itself and its writers' lock.
inline const std::vector<std::string> lock_and_eeprom = {".cypress.eeprom.lock", "cypress.eeprom"};

class EepromFileStore : public testing::Test {
 protected:
  temp_directory temp;

  // The board directory name of temp, opened as a run opens it: anew for
  // each EEPROM file that at() gives.
  board_folder& board(const std::string& name = "board", bool make_parents = false) {
    folder_.emplace(temp.file(name), make_parents);
    EXPECT_EQ(folder_->open(), std::nullopt);
    return *folder_;
  }
  // The EEPROM file at location of the board in temp's "board".
  eeprom_file at(const std::string& location = "cypress.eeprom") {
    return eeprom_file(board(), location);
  }
  std::vector<uint8_t> read(const std::string& location = "cypress.eeprom",
                            size_t length = KX_EEPROM_SIZE) {
    std::vector<uint8_t> bytes(length, 0x5A);
    EXPECT_EQ(said(at(location).read(bytes)), "done");
    return bytes;
  }
  // What the write says: "done", or its line.
  std::string write(const std::vector<uint8_t>& data,
                    const std::string& location = "cypress.eeprom") {
    return said(at(location).write(data));
  }

 private:
  std::optional<board_folder> folder_;
};

#endif
