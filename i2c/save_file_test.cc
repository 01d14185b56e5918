#include "i2c/save_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

namespace {

struct NameCase {
  std::optional<std::string> address_text;
  const char* name;
};

void PrintTo(const NameCase& c, std::ostream* out) {
  *out << '"' << c.address_text.value_or("(absent)") << "\" gives " << c.name;
}

class SaveFileName : public testing::TestWithParam<NameCase> {};

TEST_P(SaveFileName, StaysInTheCurrentDirectory) {
  EXPECT_EQ(save_file_name(GetParam().address_text), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    AddressTexts, SaveFileName,
    testing::Values(NameCase{"0x50", "cardstamp_save_0x50.txt"},
                    NameCase{"80", "cardstamp_save_80.txt"},
                    NameCase{"0X7f", "cardstamp_save_0X7f.txt"},
                    NameCase{"0120", "cardstamp_save_0120.txt"},
                    NameCase{"-1", "cardstamp_save_-1.txt"},
                    NameCase{std::nullopt, "cardstamp_save_0.txt"},
                    NameCase{"", "cardstamp_save_.txt"},
                    NameCase{"..", "cardstamp_save_...txt"},
                    NameCase{"../x", "cardstamp_save_.._x.txt"},
                    NameCase{"a/b", "cardstamp_save_a_b.txt"},
                    NameCase{"/", "cardstamp_save__.txt"},
                    NameCase{"/etc/passwd", "cardstamp_save__etc_passwd.txt"},
                    NameCase{"0x50/../../", "cardstamp_save_0x50_.._.._.txt"}));

class WriteSaveFile : public testing::Test {
 protected:
  void SetUp() override {
    directory = std::filesystem::path(testing::TempDir()) /
                testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
  }
  void TearDown() override { std::filesystem::remove_all(directory); }

  static std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path directory;
};

TEST_F(WriteSaveFile, WritesExactlyTheTextOverAnOlderFile) {
  const std::filesystem::path path = directory / "cardstamp_save_0x50.txt";
  std::ofstream(path) << "an older and much longer dump of another device\n";
  EXPECT_EQ(write_save_file(path.string(), "\n000 41 A "), SaveResult::written);
  EXPECT_EQ(contents(path), "\n000 41 A ");
}

TEST_F(WriteSaveFile, ADirectoryOfThatNameCannotBeOpened) {
  const std::filesystem::path path = directory / "cardstamp_save_0x50.txt";
  std::filesystem::create_directory(path);
  EXPECT_EQ(write_save_file(path.string(), "\n000 "), SaveResult::cannot_open);
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(WriteSaveFile, AFullDeviceIsAFailedWrite) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  EXPECT_EQ(write_save_file("/dev/full", std::string(100000, 'x')), SaveResult::cannot_write);
}

}  // namespace
