// A dut_image name on Windows, where "\" leads out of the eeprom folder as
// "/" does, a ":" names a drive or a stream, and *?"<>| stand in no name.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "board/file_board/dut_image_name.h"

namespace {

TEST(WindowsDutImageName, RefusesWhatNoWindowsFileNameHolds) {
  const struct {
    const char* name;
    const char* problem;
  } cases[] = {
      {"..\\dut.eeprom", "a \"\\\\\" in it"},    {"fmc\".bin", "a \"\\\"\" in it"},
      {"C:\\Windows\\win.ini", "a \":\" in it"}, {"C:dut.eeprom", "a \":\" in it"},
      {"fmc.bin:hidden", "a \":\" in it"},       {"fmc?.bin", "a \"?\" in it"},
      {"f\xc3\xbcr fmc.bin", nullptr},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> problem = dut_image_name_problem(c.name);
    EXPECT_EQ(problem, c.problem ? std::optional<std::string>(c.problem) : std::nullopt) << c.name;
  }
}

}  // namespace
