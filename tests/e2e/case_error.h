// A case file that is not well formed, and the line that says so.
#ifndef CARDSTAMP_TESTS_E2E_CASE_ERROR_H
#define CARDSTAMP_TESTS_E2E_CASE_ERROR_H

#include <stdexcept>
#include <string>

// line is 1-based.
class CaseError : public std::runtime_error {
 public:
  CaseError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

#endif
