// Environment variables for a test: set (or with nullptr unset) for the
// test's lifetime and put back as they were. Shared by the tests of every
// folder.
#ifndef CARDSTAMP_TESTS_SCOPED_ENVIRONMENT_H
#define CARDSTAMP_TESTS_SCOPED_ENVIRONMENT_H

#include <stdlib.h>

#include <optional>
#include <string>

class scoped_environment_variable {
 public:
  scoped_environment_variable(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) {
      old_ = old;
    }
    set(value);
  }
  ~scoped_environment_variable() { set(old_ ? old_->c_str() : nullptr); }
  scoped_environment_variable(const scoped_environment_variable&) = delete;
  scoped_environment_variable& operator=(const scoped_environment_variable&) = delete;

 private:
  // The one place the two systems differ here: Windows' C library has no
  // setenv, and _putenv_s with an empty value removes the variable.
  void set(const char* value) {
#ifdef _WIN32
    _putenv_s(name_.c_str(), value != nullptr ? value : "");
#else
    if (value != nullptr) {
      setenv(name_.c_str(), value, 1);
    } else {
      unsetenv(name_.c_str());
    }
#endif
  }

  std::string name_;
  std::optional<std::string> old_;
};

#endif
