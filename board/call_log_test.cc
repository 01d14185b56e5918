/*
 * Checks the exact text of a log line, then that appending creates the file and keeps what it
 * already holds.
 */
#include "board/call_log.h"

#include <gtest/gtest.h>

#include <limits>

#include "board/test_support.h"

namespace {

// Appends line to the log at path, named by the path in its lines.
std::optional<std::string> append(const std::string& path, const std::string& line) {
  // path serves twice: as the name to open and as the text that problem lines show.
  return append_call_log(path, path, line);
}

TEST(CallLogLine, NameThenSignedDecimalArguments) {
  EXPECT_EQ(call_log_line(kx_operation::read_i2c_device, {0, 80, 0, 256, 8}),
            "KxBoardReadI2CDEVICE 0 80 0 256 8\n");
  EXPECT_EQ(call_log_line(kx_operation::shutdown, {}), "KxBoardShutdown\n");
  // The extremes of int32_t: 0x7FFFFFFF prints as 2147483647, and the minimum keeps its sign and
  // all ten digits.
  EXPECT_EQ(call_log_line(kx_operation::write_dut_eeprom,
                          {-1, std::numeric_limits<int32_t>::min(), 0x7FFFFFFF}),
            "KxBoardWriteDutEEPROM -1 -2147483648 2147483647\n");
}

TEST(AppendCallLog, CreatesThenAppends) {
  const temp_directory temp;
  // An empty optional means the line was written; a value would be the problem line.
  EXPECT_FALSE(append(temp.file("calls.log"), "KxBoardEnum\n"));
  EXPECT_FALSE(append(temp.file("calls.log"), "KxBoardShutdown\n"));
  EXPECT_EQ(temp.read("calls.log"), "KxBoardEnum\nKxBoardShutdown\n");
}

}  // namespace
