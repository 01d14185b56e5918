#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "app/testing.h"

namespace {

class CommandLine : public testing::Test {
 protected:
  void SetUp() override { reset_app(); }

  bool parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "cardstamp");
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const bool accepted = parse_command_line(static_cast<int>(argv.size()), argv.data());
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    return accepted;
  }

  std::string out;
  std::string err;
};

TEST_F(CommandLine, NoArgumentsIsASuccessThatSetsNothing) {
  EXPECT_TRUE(parse({}));
  EXPECT_FALSE(app.cy_given || app.dut_given || app.dut_image_given || app.do_dump);
  EXPECT_EQ(out + err, "");
}

TEST_F(CommandLine, ValueOptionsTakeTheNextArgumentUnchanged) {
  EXPECT_TRUE(parse({"-l", "-dump", "-cy", "-x.txt", "-dut", " d.txt", "-dut_image", ""}));
  EXPECT_EQ(app.top_dir, "-dump");
  EXPECT_FALSE(app.do_dump);
  EXPECT_TRUE(app.cy_given);
  EXPECT_EQ(app.cy_file, "-x.txt");
  EXPECT_TRUE(app.dut_given);
  EXPECT_EQ(app.dut_file, " d.txt");
  EXPECT_TRUE(app.dut_image_given);
  EXPECT_EQ(app.dut_image_file, "");
}

TEST_F(CommandLine, LaterOccurrencesOverwrite) {
  EXPECT_TRUE(parse({"-cy", "a.txt", "-cy", "b.txt", "-dump", "-dump"}));
  EXPECT_EQ(app.cy_file, "b.txt");
  EXPECT_TRUE(app.do_dump);
}

TEST_F(CommandLine, ReadI2cTakesAddressIndexLengthWidth) {
  EXPECT_TRUE(parse({"-read_i2c", "0x57", "1", "0x100", "16"}));
  EXPECT_TRUE(app.do_read_i2c);
  EXPECT_EQ(app.i2c_address, 0x57);
  EXPECT_EQ(app.i2c_device_index, 1);
  EXPECT_EQ(app.i2c_data_length, 0x100);
  EXPECT_EQ(app.i2c_data_width, 16);
  EXPECT_EQ(app.i2c_address_text, "0x57");
}

TEST_F(CommandLine, WriteI2cTakesFiveParameters) {
  EXPECT_TRUE(parse({"-write_i2c", "0x55", "2", "4", "16", "8"}));
  EXPECT_TRUE(app.do_write_i2c);
  EXPECT_EQ(app.i2c_address, 0x55);
  EXPECT_EQ(app.i2c_device_index, 2);
  EXPECT_EQ(app.i2c_data_length, 4);
  EXPECT_EQ(app.i2c_addr_width, 16);
  EXPECT_EQ(app.i2c_data_width, 8);
}

TEST_F(CommandLine, SaveI2cTakesAddressLengthIndexWidth) {
  EXPECT_TRUE(parse({"-save_i2c", "80", "0x20", "3", "16"}));
  EXPECT_TRUE(app.do_save_i2c);
  EXPECT_EQ(app.i2c_address, 80);
  EXPECT_EQ(app.i2c_data_length, 0x20);
  EXPECT_EQ(app.i2c_device_index, 3);
  EXPECT_EQ(app.i2c_data_width, 16);
  EXPECT_EQ(app.i2c_address_text, "80");
}

TEST_F(CommandLine, I2cOptionsSwallowWhatFollowsAsNumbers) {
  EXPECT_TRUE(parse({"-read_i2c", "0x57", "-dump"}));
  EXPECT_FALSE(app.do_dump);
  EXPECT_EQ(app.i2c_device_index, 0);
  EXPECT_EQ(app.i2c_data_length, 0);
}

TEST_F(CommandLine, I2cParametersPastTheEndKeepTheirValues) {
  EXPECT_TRUE(parse({"-read_i2c", "0x57", "0", "0x100", "8", "-write_i2c", "0x55"}));
  EXPECT_TRUE(app.do_read_i2c);
  EXPECT_TRUE(app.do_write_i2c);
  EXPECT_EQ(app.i2c_address, 0x55);
  EXPECT_EQ(app.i2c_data_length, 0x100);
  EXPECT_EQ(app.i2c_data_width, 8);
  EXPECT_EQ(app.i2c_address_text, "0x55");
}

TEST_F(CommandLine, AnI2cOptionAloneKeepsTheAddressTextAbsent) {
  EXPECT_TRUE(parse({"-save_i2c"}));
  EXPECT_TRUE(app.do_save_i2c);
  EXPECT_FALSE(app.i2c_address_text.has_value());
}

TEST_F(CommandLine, ParsingGoesOnAfterTheI2cParameters) {
  EXPECT_TRUE(parse({"-read_i2c", "1", "2", "3", "4", "-dump"}));
  EXPECT_TRUE(app.do_dump);
}

class RefusedArgument : public CommandLine, public testing::WithParamInterface<const char*> {};

TEST_P(RefusedArgument, PrintsItsNameAndTheUsage) {
  const std::string argument = GetParam();
  EXPECT_FALSE(parse({"-dump", argument, "-cy", "x"}));
  EXPECT_EQ(err, argument + ": not recognized\n\n");
  EXPECT_EQ(out.rfind("cardstamp [-l dir]", 0), 0u);
  EXPECT_TRUE(app.do_dump);   // set before the refused argument
  EXPECT_FALSE(app.cy_given);  // never reached
}

INSTANTIATE_TEST_SUITE_P(ExactNamesOnly, RefusedArgument,
                         testing::Values("-h", "--dump", "-DUMP", "-dut_imagex", "", "-d", "dump",
                                         "-read_i2c2"));

class ValueOptionLast : public CommandLine, public testing::WithParamInterface<const char*> {};

TEST_P(ValueOptionLast, IsRefusedWithoutReadingPastTheArguments) {
  EXPECT_FALSE(parse({GetParam()}));
  EXPECT_EQ(err, std::string(GetParam()) + ": not recognized\n\n");
  EXPECT_FALSE(app.cy_given || app.dut_given || app.dut_image_given);
}

INSTANTIATE_TEST_SUITE_P(EveryValueOption, ValueOptionLast,
                         testing::Values("-l", "-cy", "-dut", "-dut_image"));

}  // namespace
