#include "app/run_end.h"

#include <cerrno>
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <streambuf>

#include "app/exit_status.h"
#include "files/error_text.h"

namespace {

// Passes everything on to the buffer it wraps and keeps the reason of the
// first write that failed: the C library drops the bytes of a failed flush,
// so the close at the end no longer knows why they were lost.
class reason_keeping_buffer : public std::streambuf {
 public:
  explicit reason_keeping_buffer(std::streambuf* inner) : inner_(inner) {}
  int error() const { return error_; }
  std::streambuf* inner() const { return inner_; }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const int_type put = inner_->sputc(traits_type::to_char_type(c));
    if (traits_type::eq_int_type(put, traits_type::eof())) note_failure();
    return put;
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    const std::streamsize put = inner_->sputn(text, count);
    if (put != count) note_failure();
    return put;
  }
  int sync() override {
    const int result = inner_->pubsync();
    if (result != 0) note_failure();
    return result;
  }

 private:
  void note_failure() {
    if (error_ == 0) error_ = errno != 0 ? errno : EIO;
  }

  std::streambuf* inner_;
  int error_ = 0;
};

// The last resort when no handler can run: without memory for the exception
// itself (the C++ library then terminates without one), or an exception that
// a noexcept function let out.
[[noreturn]] void terminate_with_a_line() {
  const char* line = "cardstamp: out of memory\n";
  if (const std::exception_ptr active = std::current_exception()) {
    try {
      std::rethrow_exception(active);
    } catch (const std::bad_alloc&) {
      // the line above says it
    } catch (...) {
      line = "cardstamp: unexpected error\n";
    }
  }
  std::fflush(stdout);
  // Standard error is unbuffered: the line needs no memory, unlike the iostreams.
  std::fputs(line, stderr);
  std::_Exit(255);
}

int failed(const char* what) {
  std::cerr << "cardstamp: " << what << std::endl;
  return exit_refused;
}

// Flushed, not closed: the iostreams flush it once more when the program
// ends, which a closed stream would not survive.
int check_standard_output(int status, const reason_keeping_buffer& buffer) {
  std::cout.flush();
  errno = 0;
  const bool not_flushed = std::fflush(stdout) != 0;
  if (buffer.error() == 0 && std::ferror(stdout) == 0 && !not_flushed) return status;
  const int error = buffer.error() != 0 ? buffer.error() : errno;
  std::cerr << "cardstamp: write error";
  if (error != 0) std::cerr << ": " << error_text(error);
  std::cerr << std::endl;
  return exit_refused;
}

}  // namespace

int end_run(const std::function<int()>& run) {
  std::set_terminate(terminate_with_a_line);
  reason_keeping_buffer buffer(std::cout.rdbuf());
  std::cout.rdbuf(&buffer);
  int status = exit_refused;
  try {
    status = run();
  } catch (const std::bad_alloc&) {
    status = failed("out of memory");
  } catch (const std::exception& error) {
    status = failed(error.what());
  } catch (...) {
    status = failed("unexpected error");
  }
  status = check_standard_output(status, buffer);
  std::cout.rdbuf(buffer.inner());
  return status;
}
