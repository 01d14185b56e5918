/*
 * Runs dut_image_name_problem over a table of names and compares the exact text of each answer,
 * where nothing means the name passes.
 */
#include "board/file_board/dut_image_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct NameCase {
  std::string name;
  std::optional<std::string> problem;
};

// GoogleTest calls this to print a parameter. The length alone keeps control characters and very
// long names out of the output: "fmc.bin" prints as "7 bytes".
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name.size() << " bytes"; }

class DutImageNameProblem : public testing::TestWithParam<NameCase> {};

TEST_P(DutImageNameProblem, OnlyPlainFileNamesPass) {
  EXPECT_EQ(dut_image_name_problem(GetParam().name), GetParam().problem);
}

// 255 and 256 bytes stand on both sides of dut_image_name_max. "..fmc" passes because only a whole
// name of "." or ".." is refused, and "../board.txt" is told for its "/" since characters are
// checked first.
INSTANTIATE_TEST_SUITE_P(Names, DutImageNameProblem,
                         testing::Values(NameCase{"fmc.bin", std::nullopt},
                                         NameCase{"..fmc", std::nullopt},
                                         NameCase{"b\xc3\xa4r.bin", std::nullopt},
                                         NameCase{std::string(255, 'n'), std::nullopt},
                                         NameCase{std::string(256, 'n'), "longer than 255 bytes"},
                                         NameCase{"../board.txt", "a \"/\" in it"},
                                         NameCase{"/etc/passwd", "a \"/\" in it"},
                                         NameCase{"..", "not a file name"},
                                         NameCase{".", "not a file name"},
                                         NameCase{"fmc\n.bin", "a control character in it"},
                                         NameCase{"fmc\x7f", "a control character in it"}));

}  // namespace
