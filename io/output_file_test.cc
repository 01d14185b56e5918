#include "io/output_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "io/output_file_test.h"

namespace {

TEST(WriteOutputFile, ReplacesAnOlderFileWhole) {
  const temp_directory temp;
  temp.write("dut.bin", std::string(2000, 'o'));  // longer: nothing of it may stay
  const output_result result = write_output_file(temp.file("dut.bin"), image);
  EXPECT_EQ(result.status, output_status::written);
  EXPECT_EQ(result.reason, "");
  EXPECT_EQ(temp.read_bytes("dut.bin"), image);
  EXPECT_EQ(temp.entries(), std::vector<std::string>{"dut.bin"});  // no temporary left
}

// A name of 250 bytes leaves too little room for a temporary name built of
// it whole: the temporary's is cut.
TEST(WriteOutputFile, WritesEveryNameTheFileSystemTakes) {
  const temp_directory temp;
  // With the usual limit of 255 bytes for a name, 250 leaves just 5 for anything added to it.
  const std::string name(250, 'n');
  EXPECT_EQ(write_output_file(temp.file(name), image).status, output_status::written);
  EXPECT_EQ(temp.read_bytes(name), image);
  EXPECT_EQ(temp.entries(), std::vector<std::string>{name});
}

// A temporary beside the output may be another run's, at work now (in
// another PID namespace, on another NFS client): it is not this run's to
// remove.
TEST(WriteOutputFile, LeavesOtherTemporariesAlone) {
  const temp_directory temp;
  const std::string others = ".dut.bin.0123456789abcdef.tmp";
  temp.write(others, "another run's");
  EXPECT_EQ(write_output_file(temp.file("dut.bin"), image).status, output_status::written);
  // Exactly two names: the other run's temporary and the new file, with none of this run's own.
  EXPECT_EQ(temp.entries(), (std::vector<std::string>{others, "dut.bin"}));
}

TEST(WriteOutputFile, WritesTextAsItStands) {
  const temp_directory temp;
  // The text begins with a line feed and ends in a blank without one; neither end may be altered.
  EXPECT_EQ(write_output_file(temp.file("save.txt"), std::string_view("\n000 41 A ")).status,
            output_status::written);
  EXPECT_EQ(temp.read("save.txt"), "\n000 41 A ");
}

INSTANTIATE_TEST_SUITE_P(Names, OutputRefused,
                         testing::Values(RefusalCase{"a directory",
                                                     [](const temp_directory& temp) {
                                                       temp.write("cypress.bin/kept", "x");
                                                       return temp.file("cypress.bin");
                                                     },
                                                     "Is a directory"},
                                         RefusalCase{
                                             "an empty directory",  // which a rename would replace
                                             [](const temp_directory& temp) {
                                               std::filesystem::create_directory(
                                                   utf8_path(temp.file("dut.bin")));
                                               return temp.file("dut.bin");
                                             },
                                             "Is a directory"},
                                         RefusalCase{"a missing folder",
                                                     [](const temp_directory& temp) {
                                                       return temp.file("no/such/dut.bin");
                                                     },
                                                     "No such file or directory"}));

TEST(WriteCopy, NamesTheFileAndTheReasonOnStandardError) {
  const temp_directory temp;
  std::filesystem::create_directory(utf8_path(temp.file("cypress.bin")));
  testing::internal::CaptureStderr();
  write_copy(temp.file("cypress.bin"), image);
  write_copy(temp.file("dut.bin"), image);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            temp.file("cypress.bin") + ": cannot open: Is a directory\n");
  EXPECT_EQ(temp.read_bytes("dut.bin"), image);
}

}  // namespace
