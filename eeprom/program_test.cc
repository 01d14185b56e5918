/*
 * Drives the programming step with scripted answers and checks its outcome, its output, the files
 * it leaves and what reached the fake board. The fixture moves into a temporary directory and
 * points std::cin at a string for each test, then puts both back.
 */
#include "eeprom/program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "eeprom/fake_layout_test.h"

namespace {

// A step in a working directory of its own, where the copy goes, with the
// operator's answers as standard input.
class ProgramEeprom : public fake_layout_step {
 protected:
  // The copy file's name is relative, so the working directory decides where it lands.
  void SetUp() override { std::filesystem::current_path(work.path()); }
  // Runs before the members are destroyed: std::cin must let go of the buffer in answers while it
  // still exists.
  void TearDown() override {
    std::filesystem::current_path(start_directory);
    std::cin.rdbuf(standard_input);
  }

  step_outcome program(const std::string& answers,
                       const std::optional<std::string>& image_file = std::nullopt) {
    // The parameter hides the member of the same name, hence this->.
    this->answers.str(answers);
    std::cin.rdbuf(this->answers.rdbuf());
    return printed([&] { return program_eeprom(layout, "in.txt", image, image_file); });
  }

  std::istringstream answers;

 private:
  // Both are taken when the fixture is constructed, before SetUp and program change them.
  const std::filesystem::path start_directory = std::filesystem::current_path();
  std::streambuf* const standard_input = std::cin.rdbuf();
};

const std::string built("\x11\x22\x33");

TEST_F(ProgramEeprom, AYesSavesTheCopyAndWritesTheBoard) {
  EXPECT_EQ(program("y\n"), step_outcome::done);
  // The two empty lines come from the step itself; the answer is not echoed, so "written" follows
  // the question directly.
  EXPECT_EQ(out, "built from in.txt\n\n\nAre you sure? (y/n):written\n");
  EXPECT_EQ(work.read("fake.bin"), built);
  // An empty optional compares unequal to a vector, so this also shows that write was called.
  EXPECT_EQ(layout.written, layout.built);
}

TEST_F(ProgramEeprom, AnyOtherAnswerWritesNothing) {
  // Declining is a normal end of the step, not a stop.
  EXPECT_EQ(program("n\n"), step_outcome::done);
  EXPECT_TRUE(out.ends_with("Are you sure? (y/n):Aborted\n")) << out;
  EXPECT_FALSE(std::filesystem::exists(work.file("fake.bin")));
  EXPECT_FALSE(layout.written);
}

TEST_F(ProgramEeprom, AWriteTheBoardRefusesFailsWithTheCopySaved) {
  layout.board_writes = false;
  EXPECT_EQ(program("y\n"), step_outcome::failed);
  EXPECT_TRUE(out.ends_with("write refused\n")) << out;
  // The copy is written before the board, so a refused write leaves it in place.
  EXPECT_EQ(work.read("fake.bin"), built);
}

TEST_F(ProgramEeprom, AFieldFileThatCannotBeUsedStopsBeforeTheQuestion) {
  layout.field_file_usable = false;
  EXPECT_EQ(program("y\n"), step_outcome::stopped);
  EXPECT_EQ(out, "built from in.txt\n");
  EXPECT_EQ(answers.tellg(), 0);  // the answer is left for no one
  EXPECT_FALSE(std::filesystem::exists(work.file("fake.bin")));
  EXPECT_FALSE(layout.written);
}

TEST_F(ProgramEeprom, AnImageFileTakesTheImageInsteadOfTheBoardWithoutAsking) {
  EXPECT_EQ(program("y\n", "image.bin"), step_outcome::done);
  EXPECT_EQ(out, "built from in.txt\nWrote EEPROM image to image.bin\n");
  EXPECT_EQ(work.read("image.bin"), built);
  EXPECT_EQ(answers.tellg(), 0);
  EXPECT_FALSE(std::filesystem::exists(work.file("fake.bin")));
  EXPECT_FALSE(layout.written);
}

TEST_F(ProgramEeprom, AnImageFileThatCannotBeMadeStopsTheStep) {
  // A directory cannot be opened as an output file, which forces the failure.
  EXPECT_EQ(program("y\n", work.path()), step_outcome::stopped);
  EXPECT_EQ(err, "Error opening:" + work.path() + "\n");
  EXPECT_FALSE(layout.written);
}

}  // namespace
