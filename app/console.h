// Standard output and standard error on a Windows console: written as
// UTF-16 with WriteConsoleW (text/console_output.h), so that the UTF-8 texts
// of the run show as they are whatever the console's code page, bytes that
// are no UTF-8 as \xNN. A pipe or a file keeps getting the UTF-8 bytes.
// Windows only.
#ifndef CARDSTAMP_APP_CONSOLE_H
#define CARDSTAMP_APP_CONSOLE_H

#include <memory>
#include <streambuf>

// For its lifetime, std::cout and std::cerr write to the console where
// theirs is one; at its end what is left is written and the streams are
// given back their own buffers.
class console_streams {
 public:
  console_streams();
  ~console_streams();
  console_streams(const console_streams&) = delete;
  console_streams& operator=(const console_streams&) = delete;

 private:
  std::unique_ptr<std::streambuf> out_;
  std::unique_ptr<std::streambuf> err_;
  std::streambuf* saved_out_ = nullptr;
  std::streambuf* saved_err_ = nullptr;
};

#endif
