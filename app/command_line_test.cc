#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"

namespace {

// googletest builds a new fixture object for each test, so record starts from its defaults every
// time. A second parse within one test would add to the settings of the first.
class CommandLine : public testing::Test {
 protected:
  bool parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "cardstamp");
    // Filled only after the insert above, which may move the strings these pointers refer to. No
    // null is added at the end, so the parser has to go by argc alone.
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const bool accepted = parse_command_line(record, static_cast<int>(argv.size()), argv.data());
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    return accepted;
  }

  app_record record;
  std::string out;
  std::string err;
};

TEST_F(CommandLine, NoArgumentsIsASuccessThatSetsNothing) {
  EXPECT_TRUE(parse({}));
  EXPECT_FALSE(record.cy_given || record.dut_given || record.dut_image_given || record.do_dump);
  EXPECT_EQ(out + err, "");
}

TEST_F(CommandLine, ValueOptionsTakeTheNextArgumentUnchanged) {
  // Here "-dump" is the value of -l and not an option of its own, and the empty last argument
  // still counts as a value for -dut_image.
  EXPECT_TRUE(parse({"-l", "-dump", "-cy", "-x.txt", "-dut", " d.txt", "-dut_image", ""}));
  EXPECT_EQ(record.top_dir, "-dump");
  EXPECT_FALSE(record.do_dump);
  EXPECT_TRUE(record.cy_given);
  EXPECT_EQ(record.cy_file, "-x.txt");
  EXPECT_TRUE(record.dut_given);
  EXPECT_EQ(record.dut_file, " d.txt");
  EXPECT_TRUE(record.dut_image_given);
  EXPECT_EQ(record.dut_image_file, "");
}

TEST(GlobalCommandLine, FillsTheGlobalApp) {
  // The list ends after the address, so the other three numbers of -save_i2c are left as app had
  // them.
  const char* const argv[] = {"cardstamp", "-cy", "c.txt", "-save_i2c", "0x50"};
  EXPECT_TRUE(parse_command_line(5, argv));
  EXPECT_EQ(app.cy_file, "c.txt");
  EXPECT_TRUE(app.do_save_i2c);
  EXPECT_EQ(app.i2c_address, 0x50);
}

TEST_F(CommandLine, LaterOccurrencesOverwrite) {
  EXPECT_TRUE(parse({"-cy", "a.txt", "-cy", "b.txt", "-dump", "-dump"}));
  EXPECT_EQ(record.cy_file, "b.txt");
  EXPECT_TRUE(record.do_dump);
}

// Each I2C command takes its numbers in an order of its own.
struct I2cCommand {
  std::string name;
  std::vector<std::string> arguments;
  bool app_record::*chosen;
  int32_t address;
  int32_t device_index;
  int32_t data_length;
  // Zero, the record's default, for the commands that take no address width.
  int32_t addr_width;
  int32_t data_width;
  std::string address_text;

  // googletest finds this by argument-dependent lookup; without it a failure would show the
  // parameter as raw bytes.
  friend void PrintTo(const I2cCommand& command, std::ostream* os) { *os << command.name; }
};

class I2cCommands : public CommandLine, public testing::WithParamInterface<I2cCommand> {};

TEST_P(I2cCommands, TakeTheirParametersInTheirOrder) {
  const I2cCommand& c = GetParam();
  EXPECT_TRUE(parse(c.arguments));
  for (bool app_record::*command :
       {&app_record::do_read_i2c, &app_record::do_write_i2c, &app_record::do_save_i2c}) {
    // Pointers to members are equal only for the same member, so this expects true for the chosen
    // flag and false for the two others.
    EXPECT_EQ(record.*command, command == c.chosen);
  }
  EXPECT_EQ(record.i2c_address, c.address);
  EXPECT_EQ(record.i2c_device_index, c.device_index);
  EXPECT_EQ(record.i2c_data_length, c.data_length);
  EXPECT_EQ(record.i2c_addr_width, c.addr_width);
  EXPECT_EQ(record.i2c_data_width, c.data_width);
  // Compares an optional with a string, so an absent text fails just as a different one does.
  EXPECT_EQ(record.i2c_address_text, c.address_text);
}

// The numbers within a row all differ, so a mixed-up order shows. Save passes 0x20 and then 3,
// expecting length 0x20 and index 3; the order of Read would give index 0x20 and length 3.
INSTANTIATE_TEST_SUITE_P(Commands, I2cCommands,
                         testing::Values(
                             // address, index, length, width
                             I2cCommand{"Read",
                                        {"-read_i2c", "0x57", "1", "0x100", "16"},
                                        &app_record::do_read_i2c,
                                        0x57,
                                        1,
                                        0x100,
                                        0,
                                        16,
                                        "0x57"},
                             // address, index, length, address width, data width
                             I2cCommand{"Write",
                                        {"-write_i2c", "0x55", "2", "4", "16", "8"},
                                        &app_record::do_write_i2c,
                                        0x55,
                                        2,
                                        4,
                                        16,
                                        8,
                                        "0x55"},
                             // address, length, index, width
                             I2cCommand{"Save",
                                        {"-save_i2c", "80", "0x20", "3", "16"},
                                        &app_record::do_save_i2c,
                                        80,
                                        3,
                                        0x20,
                                        0,
                                        16,
                                        "80"}),
                         [](const testing::TestParamInfo<I2cCommand>& info) {
                           // The name becomes part of the test's name, so it must be unique and
                           // free of blanks and punctuation.
                           return info.param.name;
                         });

TEST_F(CommandLine, I2cOptionsSwallowWhatFollowsAsNumbers) {
  EXPECT_TRUE(parse({"-read_i2c", "0x57", "-dump"}));
  EXPECT_FALSE(record.do_dump);
  // "-dump" fell into the device index slot and was parsed as a number, which gives 0; the length
  // slot lies past the end and keeps its default.
  EXPECT_EQ(record.i2c_device_index, 0);
  EXPECT_EQ(record.i2c_data_length, 0);
}

TEST_F(CommandLine, I2cParametersPastTheEndKeepTheirValues) {
  EXPECT_TRUE(parse({"-read_i2c", "0x57", "0", "0x100", "8", "-write_i2c", "0x55"}));
  EXPECT_TRUE(record.do_read_i2c);
  EXPECT_TRUE(record.do_write_i2c);
  EXPECT_EQ(record.i2c_address, 0x55);
  // Left over from the read command: the write command found only an address, so it replaced 0x57
  // with 0x55 and nothing else.
  EXPECT_EQ(record.i2c_data_length, 0x100);
  EXPECT_EQ(record.i2c_data_width, 8);
  EXPECT_EQ(record.i2c_address_text, "0x55");
}

TEST_F(CommandLine, AnI2cOptionAloneKeepsTheAddressTextAbsent) {
  EXPECT_TRUE(parse({"-save_i2c"}));
  EXPECT_TRUE(record.do_save_i2c);
  EXPECT_FALSE(record.i2c_address_text.has_value());
}

TEST_F(CommandLine, ParsingGoesOnAfterTheI2cParameters) {
  // The four numbers fill exactly the four slots of -read_i2c, which leaves the index on -dump;
  // one slot more would swallow it.
  EXPECT_TRUE(parse({"-read_i2c", "1", "2", "3", "4", "-dump"}));
  EXPECT_TRUE(record.do_dump);
}

class RefusedArgument : public CommandLine, public testing::WithParamInterface<const char*> {};

TEST_P(RefusedArgument, PrintsItsNameAndTheUsage) {
  const std::string argument = GetParam();
  EXPECT_FALSE(parse({"-dump", argument, "-cy", "x"}));
  EXPECT_EQ(err, argument + ": not recognized\n\n");
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(out.rfind("cardstamp [-l dir]", 0), 0u);
  EXPECT_TRUE(record.do_dump);    // set before the refused argument
  EXPECT_FALSE(record.cy_given);  // never reached
}

// Near misses of real names: another case, a missing or doubled dash, a cut or extended name.
// Matching by prefix or without regard to case would let some of them through.
INSTANTIATE_TEST_SUITE_P(ExactNamesOnly, RefusedArgument,
                         testing::Values("-h", "--dump", "-DUMP", "-dut_imagex", "", "-d", "dump",
                                         "-read_i2c2"));

class ValueOptionLast : public CommandLine, public testing::WithParamInterface<const char*> {};

TEST_P(ValueOptionLast, IsRefusedWithoutReadingPastTheArguments) {
  // The program name and the option make argc 2, and the index is 2 as well when the value is
  // looked up, so reading on would leave the array.
  EXPECT_FALSE(parse({GetParam()}));
  EXPECT_EQ(err, std::string(GetParam()) + ": not recognized\n\n");
  // The parser looks for the value before it sets the flag, so a refused option is not marked as
  // given.
  EXPECT_FALSE(record.cy_given || record.dut_given || record.dut_image_given);
}

INSTANTIATE_TEST_SUITE_P(EveryValueOption, ValueOptionLast,
                         testing::Values("-l", "-cy", "-dut", "-dut_image", "-save_cy",
                                         "-save_dut"));

TEST_F(CommandLine, SavesTakeTheNextArgumentUnchanged) {
  EXPECT_TRUE(parse({"-save_cy", "-dump", "-save_dut", "-verify", "-dump"}));
  EXPECT_TRUE(record.save_cy_given && record.save_dut_given && record.do_dump);
  EXPECT_EQ(record.save_cy_file, "-dump");
  EXPECT_EQ(record.save_dut_file, "-verify");
  EXPECT_FALSE(record.do_verify);
}

TEST_F(CommandLine, VerifyTakesItsFieldFilesFromAnywhereOnTheLine) {
  EXPECT_TRUE(parse({"-dut", "d.txt", "-verify", "-read_i2c", "0x50"}));
  EXPECT_TRUE(record.do_verify);
  EXPECT_EQ(record.dut_file, "d.txt");
  EXPECT_EQ(out + err, "");
}

struct refused_combination {
  const char* name;
  std::vector<std::string> arguments;
  const char* line;

  friend void PrintTo(const refused_combination& c, std::ostream* os) { *os << c.name; }
};

class RefusedCombination : public CommandLine,
                           public testing::WithParamInterface<refused_combination> {};

TEST_P(RefusedCombination, SaysWhyAndThenShowsTheUsage) {
  EXPECT_FALSE(parse(GetParam().arguments));
  EXPECT_EQ(err, std::string(GetParam().line) + "\n\n");
  EXPECT_EQ(out.rfind("cardstamp [-l dir]", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Verify, RefusedCombination,
    testing::Values(
        refused_combination{"Alone", {"-verify"}, "-verify: needs -cy or -dut"},
        refused_combination{"WithAnImageFileOnly",
                            {"-verify", "-dut_image", "i.bin"},
                            "-verify: needs -cy or -dut"},
        refused_combination{
            "WithDump", {"-dump", "-cy", "c.txt", "-verify"}, "-verify: not with -dump"},
        refused_combination{"WithACypressSave",
                            {"-verify", "-cy", "c.txt", "-save_cy", "s.txt", "-save_dut", "d.txt"},
                            "-verify: not with -save_cy"},
        refused_combination{"WithADutSave",
                            {"-verify", "-dut", "d.txt", "-save_dut", "s.txt"},
                            "-verify: not with -save_dut"}),
    [](const testing::TestParamInfo<refused_combination>& info) { return info.param.name; });

}  // namespace
