// Replacement by a rename from the folder (NtSetInformationFile): where the
// old file cannot be replaced, it stays whole and no temporary is left
// beside it.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "files/replacement.h"
#include "files/test_support.h"
#include "files/windows_api.h"

namespace {

const std::vector<uint8_t> new_bytes = counting_bytes(300);

// Another program holding the file open without sharing its deletion (as
// an editor may) stops the move, not the write before it; the reason says
// that the file is in use, where Windows says only "access denied".
TEST(WindowsReplaceFile, AFileHeldOpenKeepsItsOldBytes) {
  const temp_directory temp;
  temp.write("copy.bin", "old");
  const HANDLE held = CreateFileW(wide_text(temp.file("copy.bin")).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const auto failure = replace_file(place_of(temp.file("copy.bin")), new_bytes);
  CloseHandle(held);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->step, file_step::rename);
  EXPECT_EQ(failure->reason(),
            "The process cannot access the file because it is being used by another process");
  EXPECT_EQ(temp.read("copy.bin"), "old");
  EXPECT_EQ(temp.entries(), std::vector<std::string>{"copy.bin"});
}

// A rename refused for another reason keeps Windows' own word: the
// sharing violation is told only of a file that another process holds.
TEST(WindowsReplaceFile, AFolderInThePlaceIsNoFileInUse) {
  const temp_directory temp;
  temp.write("copy.bin/inside", "x");
  const auto failure = replace_file(place_of(temp.file("copy.bin")), new_bytes);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->step, file_step::rename);
  EXPECT_EQ(failure->reason(), "Permission denied");
  EXPECT_EQ(temp.entries(), std::vector<std::string>{"copy.bin"});
}

// Names outside ASCII reach the file of that name through the wide API.
TEST(WindowsReplaceFile, WritesANameOutsideAscii) {
  const temp_directory temp;
  const std::string name =
      "pr\xc3\xbc"
      "fung-\xe6\x97\xa5.bin";
  EXPECT_FALSE(replace_file(place_of(temp.file(name)), new_bytes));
  EXPECT_EQ(temp.entries(), std::vector<std::string>{name});
  EXPECT_EQ(temp.read_bytes(name), new_bytes);
}

}  // namespace
