/*
 * Feeds scripted input to confirm() and read_answer() and checks the answers; for confirm() the
 * exact text printed is checked too. The confirm() cases go through a helper that lends std::cin
 * the buffer of a string stream, while the read_answer() cases read from a string stream directly.
 * Several reads on one stream show what an answer leaves behind for the next.
 */
#include "io/confirm.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Answers the prompts of one run from input; returns each prompt's answer.
std::vector<bool> answer(const std::string& input, int prompts, std::string& out) {
  std::istringstream in(input);
  // confirm() reads std::cin itself, so the buffer is swapped under it, which also clears the
  // stream's state. The old buffer must go back before in is destroyed, or std::cin would point at
  // a dead one.
  std::streambuf* saved = std::cin.rdbuf(in.rdbuf());
  testing::internal::CaptureStdout();
  std::vector<bool> answers;
  for (int i = 0; i < prompts; ++i) answers.push_back(confirm());
  out = testing::internal::GetCapturedStdout();
  std::cin.rdbuf(saved);
  std::cin.clear();
  return answers;
}

struct PromptCase {
  const char* input;
  bool yes;
};

class Confirm : public testing::TestWithParam<PromptCase> {};

TEST_P(Confirm, OnlyALowerCaseYAlone) {
  std::string out;
  EXPECT_EQ(answer(GetParam().input, 1, out), std::vector<bool>{GetParam().yes});
  // The prompt ends without a line feed; a yes adds nothing to it.
  EXPECT_EQ(out, GetParam().yes ? "Are you sure? (y/n):" : "Are you sure? (y/n):Aborted\n");
}

// The whole word is compared, so "yes" is refused although it starts with y.
INSTANTIATE_TEST_SUITE_P(Answers, Confirm,
                         testing::Values(PromptCase{"y\n", true}, PromptCase{"\n\n  \ty\n", true},
                                         PromptCase{"y", true}, PromptCase{"Y\n", false},
                                         PromptCase{"yes\n", false}, PromptCase{"n\n", false},
                                         PromptCase{"", false}, PromptCase{"\n", false}));

TEST(ConfirmTwice, OneLineAnswersTwoPrompts) {
  std::string out;
  EXPECT_EQ(answer("y y\n", 2, out), (std::vector<bool>{true, true}));
  // The second prompt finds the input at its end, reads an empty answer and so counts as a no.
  EXPECT_EQ(answer("y\n", 2, out), (std::vector<bool>{true, false}));
}

struct AnswerCase {
  const char* what;
  std::string input;
  std::vector<std::string> answers;  // of as many reads
};

// GoogleTest finds this by argument lookup and names a failing case by its text instead of dumping
// the bytes of the struct.
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.what; }

class ReadAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(ReadAnswer, KeepsTheWordRulesWithinTheBound) {
  std::istringstream in(GetParam().input);
  std::vector<std::string> answers;
  // One read for each expected answer, so a trailing empty string checks that the input has ended.
  for (size_t i = 0; i < GetParam().answers.size(); ++i) answers.push_back(read_answer(in));
  EXPECT_EQ(answers, GetParam().answers);
}

constexpr size_t bound = max_answer_length;

// The bound is 65536: that many line feeds before y still give y, and one space more than that
// loses it.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ReadAnswer,
    testing::Values(AnswerCase{"words on one line and after blank lines",
                               "y n\n\n \t\r\nyes\n",
                               {"y", "n", "yes", ""}},
                    AnswerCase{
                        "white space up to the bound", std::string(bound, '\n') + "y", {"y"}},
                    AnswerCase{"white space beyond it ends the input",
                               std::string(bound + 1, ' ') + "y y\n",
                               {"", ""}},
                    AnswerCase{"a word as long as the bound",
                               std::string(bound, 'x') + " y",
                               {std::string(bound, 'x'), "y"}},
                    AnswerCase{"a cut word is no answer, nor is its rest",
                               std::string(bound, 'x') + "y\ny\n",
                               {"", ""}},
                    AnswerCase{"zero bytes without end", std::string(3 * bound, '\0'), {"", ""}}));

}  // namespace
