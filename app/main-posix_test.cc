// The built program as a whole, where the end-to-end cases cannot reach:
// standard output on a full device and a limit on the address space. Linux
// only: the program runs in a child (fork) under setrlimit, its output on
// /dev/full.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "files/test_support.h"

namespace {

const std::string program = std::string(CARDSTAMP_BINARY_DIR) + "/bin/cardstamp";

struct Ending {
  bool exited;
  int status;  // the exit status, or the signal
  std::string err;
};

// Runs the program in the work folder of temp on the board below it, with
// standard input from stdin_path (relative to the work folder), standard
// output to stdout_path and at most address_space bytes of memory when given.
Ending run_program(const temp_directory& temp, const std::vector<std::string>& arguments,
                   const char* stdout_path, rlim_t address_space = RLIM_INFINITY,
                   const char* stdin_path = "answers") {
  const pid_t child = fork();
  if (child == 0) {
    const std::string input = stdin_path[0] == '/' ? stdin_path : temp.file("work/") + stdin_path;
    const int in = open(input.c_str(), O_RDONLY);
    const int out = open(stdout_path, O_WRONLY);
    const int err = open(temp.file("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
        chdir(temp.file("work").c_str()) != 0 || setenv("KXDLL_BOARD", "../board", 1) != 0) {
      _exit(99);
    }
    const rlimit limit{address_space, address_space};
    setrlimit(RLIMIT_AS, &limit);
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(98);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return {WIFEXITED(status), WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status),
          temp.read("err")};
}

#if defined(__SANITIZE_ADDRESS__)
#define CARDSTAMP_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CARDSTAMP_ASAN 1
#endif
#endif

#ifdef CARDSTAMP_ASAN
constexpr rlim_t small_memory = RLIM_INFINITY;  // the sanitizer needs far more address space
#else
constexpr rlim_t small_memory = 64 << 20;
#endif

class Program : public testing::Test {
 protected:
  void SetUp() override {
    if (access(program.c_str(), X_OK) != 0) GTEST_SKIP() << program << " is not built";
    temp.write("work/cy.txt", "vid=0x04b4\npid=0x1002\ndesc=Board A\n");
    temp.write("work/dut.txt", "device=ADC1\n");
    temp.write("work/answers", "y\ny\n");
  }
  temp_directory temp;
};

TEST_F(Program, SaysWhenItsStandardOutputIsLost) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"-dump"}, {"-cy", "cy.txt"}, {"-read_i2c", "0x50"}}) {
    const Ending ending = run_program(temp, arguments, "/dev/full");
    EXPECT_TRUE(ending.exited && ending.status == 255) << arguments[0];
    EXPECT_EQ(ending.err, "cardstamp: write error: No space left on device\n") << arguments[0];
  }
}

// An endless input ends at its bound, in little memory: a field file that
// never ends a line, and answers that never end a word.
TEST_F(Program, EndlessInputEndsInLittleMemory) {
  const Ending field_file = run_program(temp, {"-cy", "/dev/zero"}, "/dev/null", small_memory);
  EXPECT_TRUE(field_file.exited && field_file.status == 255);
  EXPECT_EQ(field_file.err, "Line 1: line too long\nError programming Cypress\n");

  const Ending answers = run_program(temp, {"-cy", "cy.txt", "-dut", "dut.txt"}, "/dev/null",
                                     small_memory, "/dev/zero");
  EXPECT_TRUE(answers.exited && answers.status == 0);
  EXPECT_EQ(answers.err, "");
  EXPECT_FALSE(std::filesystem::exists(temp.file("work/cypress.bin")));
  EXPECT_FALSE(std::filesystem::exists(temp.file("work/dut.bin")));
}

// From too little memory to start at all up to enough for the whole run:
// every run ends with a status, and a refusal comes with its line.
TEST_F(Program, EndsWithAStatusUnderEveryMemoryLimit) {
#ifdef CARDSTAMP_ASAN
  GTEST_SKIP() << "the address sanitizer cannot run under an address-space limit";
#endif
  temp.write("board/i2c/50.bin", std::string(256, '\x55'));  // the device the save reads
  bool completed = false;
  for (rlim_t limit = 2 << 20; limit <= 24 << 20 && !completed; limit += 16 << 10) {
    const Ending ending = run_program(
        temp, {"-cy", "cy.txt", "-dut", "dut.txt", "-save_i2c", "0x50"}, "/dev/null", limit);
    ASSERT_TRUE(ending.exited) << "signal " << ending.status << " at " << limit << " bytes";
    if (ending.status == 127) continue;  // the loader found no room for the libraries
    ASSERT_TRUE(ending.status == 0 || (ending.status == 255 && !ending.err.empty()))
        << "status " << ending.status << " at " << limit << " bytes: " << ending.err;
    completed = ending.status == 0;
  }
  EXPECT_TRUE(completed) << "no limit up to 24 MiB let the run through";
}

}  // namespace
