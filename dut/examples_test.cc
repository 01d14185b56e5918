// The example field files under examples/ are the ones the end-to-end cases
// program, and they stay usable as they are edited.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "dut/tagged_dump.h"
#include "dut/tagged_image.h"

namespace {

std::string source_file(const std::string& path) {
  std::ifstream file(std::string(CARDSTAMP_SOURCE_DIR) + "/" + path, std::ios::binary);
  EXPECT_TRUE(file.is_open()) << path;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The text of a case's "== file work/dut.txt" section.
std::string dut_txt_of_case(const std::string& case_path) {
  std::istringstream lines(source_file(case_path));
  std::string text;
  bool inside = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("== ", 0) == 0) {
      if (inside) break;
      inside = line == "== file work/dut.txt";
      continue;
    }
    if (inside) text += line + "\n";
  }
  return text;
}

struct CopyCase {
  const char* example;
  const char* end_to_end_case;
};

class ExampleCopies : public testing::TestWithParam<CopyCase> {};

TEST_P(ExampleCopies, AreTheExampleAsItStands) {
  EXPECT_EQ(dut_txt_of_case(GetParam().end_to_end_case), source_file(GetParam().example));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExampleCopies,
    testing::Values(CopyCase{"examples/dut_fmc.txt", "tests/e2e/cases/dut/fmc/example_image_file.case"},
                    CopyCase{"examples/dut_fmc.txt", "tests/e2e/cases/dut/fmc/program_then_dump.case"},
                    CopyCase{"examples/dut_tagged.txt",
                             "tests/e2e/cases/dut/tagged/program_then_dump.case"}));

// Every field of the tagged example lies in the part of the EEPROM that -dump shows.
TEST(TaggedExample, ShowsEveryFieldItSets) {
  std::istringstream in(source_file("examples/dut_tagged.txt"));
  std::array<uint8_t, eeprom_size> image;
  testing::internal::CaptureStdout();
  const size_t length = build_tagged_image(in, image);
  const std::string echo = testing::internal::GetCapturedStdout();
  ASSERT_GT(length, 0u);
  EXPECT_LE(length, 256u);

  std::ostringstream dump;
  dump_tagged_image(dump, image);
  std::string expected = "\n\nDUT EEPROM:\n";
  std::istringstream echoed(echo);
  for (std::string line; std::getline(echoed, line);) {
    expected += line.replace(line.find('='), 1, ":") + "\n";
  }
  EXPECT_EQ(dump.str(), expected);
}

}  // namespace
