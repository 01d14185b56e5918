// A stand-in program for the runner's own tests: it does what its arguments
// say, one command after another, so that a case can show exactly what the
// runner gave it and what the runner makes of what it does.
//
//   out TEXT          TEXT and a line feed on standard output
//   err TEXT          TEXT and a line feed on standard error
//   raw TEXT          TEXT alone on standard output
//   args              every argument after "args", each as [ARG] on its own line
//   cat [PATH]        standard input, or the file PATH, to standard output
//   env NAME...       NAME=value, or "NAME unset", a line each
//   names             the names of all environment variables, sorted
//   envfile NAME PATH the value of NAME (no line feed) into the file PATH
//   now               the system clock in UTC: YYYY-MM-DD HH:MM
//   write PATH TEXT   TEXT (no line feed) into the file PATH
//   exit N            ends with status N
//   signal N          raises signal N
//   sleep SECONDS     sleeps
//   tty               for standard input, output and error, "N terminal" or
//                     "N no terminal", a line each, on standard output
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

[[noreturn]] void fail(const std::string& message) {
  std::cerr << "probe: " << message << "\n";
  std::exit(99);
}

void put(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

std::string now() {
  const std::time_t seconds =
      std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &utc);
  return text;
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  if (!file.flush()) fail("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  size_t i = 0;
  auto next = [&](const char* what) -> const std::string& {
    if (i == words.size()) fail(std::string("missing ") + what);
    return words[i++];
  };
  while (i < words.size()) {
    const std::string command = words[i++];
    if (command == "out") {
      put(stdout, next("text") + "\n");
    } else if (command == "err") {
      put(stderr, next("text") + "\n");
    } else if (command == "raw") {
      put(stdout, next("text"));
    } else if (command == "args") {
      for (; i < words.size(); ++i) put(stdout, "[" + words[i] + "]\n");
    } else if (command == "cat") {
      std::string bytes;
      if (i < words.size()) {
        std::ifstream file(next("path"), std::ios::binary);
        if (!file) fail("cannot read " + words[i - 1]);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
      } else {
        bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
      }
      put(stdout, bytes);
    } else if (command == "env") {
      for (; i < words.size(); ++i) {
        const char* value = std::getenv(words[i].c_str());
        put(stdout, words[i] + (value ? "=" + std::string(value) : " unset") + "\n");
      }
    } else if (command == "names") {
      std::vector<std::string> names;
      for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        names.push_back(variable.substr(0, variable.find('=')));
      }
      std::sort(names.begin(), names.end());
      for (const std::string& name : names) put(stdout, name + "\n");
    } else if (command == "envfile") {
      const std::string name = next("name");
      const char* value = std::getenv(name.c_str());
      if (value == nullptr) fail(name + " is unset");
      write_file(next("path"), value);
    } else if (command == "now") {
      put(stdout, now() + "\n");
    } else if (command == "write") {
      const std::string path = next("path");
      write_file(path, next("text"));
    } else if (command == "exit") {
      return std::atoi(next("status").c_str());
    } else if (command == "signal") {
      std::raise(std::atoi(next("signal").c_str()));
    } else if (command == "tty") {
      for (int fd = 0; fd < 3; ++fd) {
        put(stdout, std::to_string(fd) + (isatty(fd) == 1 ? " terminal\n" : " no terminal\n"));
      }
    } else if (command == "sleep") {
      std::this_thread::sleep_for(std::chrono::seconds(std::atoi(next("seconds").c_str())));
    } else {
      fail("unknown command " + command);
    }
  }
  return 0;
}
