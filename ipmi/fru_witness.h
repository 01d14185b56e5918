// Test support: runs the independent FRU reader, ipmi-fru from freeipmi-tools,
// on an image and collects what it says. A missing reader fails the test.
#ifndef CARDSTAMP_IPMI_FRU_WITNESS_H
#define CARDSTAMP_IPMI_FRU_WITNESS_H

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fru_witness {

// Returns the first executable match in search order, or an empty string if there is none. The
// PATH entries come before the fixed directories, so a reader found through PATH wins.
inline std::string find_ipmi_fru() {
  std::string directories = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The system directories are added because an ordinary user's PATH often lacks them.
  directories += ":/usr/sbin:/sbin:/usr/local/sbin";
  std::istringstream list(directories);
  for (std::string directory; std::getline(list, directory, ':');) {
    const std::string path = directory + "/ipmi-fru";
    if (!directory.empty() && access(path.c_str(), X_OK) == 0) {
      return path;
    }
  }
  return "";
}

// Creates an empty file and returns its path, or an empty string on failure. The caller has to
// remove the file.
inline std::string temporary_file() {
  std::string name = testing::TempDir() + "cardstamp_fru_XXXXXX";
  // mkstemp replaces the six X characters in place, so it needs the string's own writable buffer.
  const int descriptor = mkstemp(name.data());
  if (descriptor < 0) {
    return "";
  }
  close(descriptor);
  return name;
}

inline std::string file_text(const std::string& path) {
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A status of -1 means the reader was not run or did not exit normally; otherwise it is the exit
// code.
struct reading {
  int status = -1;
  std::vector<std::string> lines;   // standard output, trimmed, blank lines dropped
  std::vector<std::string> errors;  // "FRU Error" lines and everything on standard error
};

// Runs the reader on image; the time zone is fixed so dates print as stored.
inline reading read_back(const std::vector<uint8_t>& image) {
  reading result;
  const std::string tool = find_ipmi_fru();
  const std::string image_path = temporary_file();
  const std::string out_path = temporary_file();
  const std::string err_path = temporary_file();
  if (tool.empty() || image_path.empty() || out_path.empty() || err_path.empty()) {
    ADD_FAILURE() << "ipmi-fru (freeipmi-tools) or a temporary file is missing";
    return result;
  }
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the command reads it.
  std::ofstream(image_path, std::ios::binary)
      .write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
  const std::string command = "TZ=UTC '" + tool + "' --fru-file='" + image_path + "' >'" +
                              out_path + "' 2>'" + err_path + "'";
  const int status = std::system(command.c_str());
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;

  std::istringstream out(file_text(out_path));
  for (std::string line; std::getline(out, line);) {
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) {
      continue;
    }
    // Strips spaces at both ends: with two leading spaces and the last other character at index 6,
    // substr(2, 5) keeps indexes 2 to 6.
    line = line.substr(first, line.find_last_not_of(' ') + 1 - first);
    // A matching line is stored in errors and also stays in lines.
    if (line.find("Error") != std::string::npos) {
      result.errors.push_back(line);
    }
    result.lines.push_back(line);
  }
  std::istringstream err(file_text(err_path));
  for (std::string line; std::getline(err, line);) {
    result.errors.push_back(line);
  }
  for (const std::string& path : {image_path, out_path, err_path}) {
    std::remove(path.c_str());
  }
  return result;
}

}  // namespace fru_witness

#endif
