// A refusal of write_output_file, shared by the tests that run everywhere
// and those that run on Linux alone: each comes before the first byte, so
// the open message is the one that tells it, and whatever stands at the
// name stays as it was.
#ifndef CARDSTAMP_IO_OUTPUT_FILE_TEST_H
#define CARDSTAMP_IO_OUTPUT_FILE_TEST_H

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "files/test_support.h"
#include "io/output_file.h"

inline const std::vector<uint8_t> image = counting_bytes(300);

struct RefusalCase {
  const char* what;
  std::function<std::string(const temp_directory&)> plant;  // the name to write
  const char* reason;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.what; }

class OutputRefused : public testing::TestWithParam<RefusalCase> {};

TEST_P(OutputRefused, BeforeAnythingIsWritten) {
  const temp_directory temp;
  const std::string path = GetParam().plant(temp);
  const std::vector<std::string> before = temp.entries();
  const output_result result = write_output_file(path, image);
  EXPECT_EQ(result.status, output_status::cannot_open);
  EXPECT_EQ(result.reason, GetParam().reason);
  EXPECT_EQ(temp.entries(), before);
}

#endif
