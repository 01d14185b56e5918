#include <iostream>
#include <optional>
#include <string>

#include "app/console.h"
#include "text/console_output.h"

namespace {

// Collects what a stream writes and hands it to the console at each flush
// (text/console_output.h). A character cut between two flushes waits for its
// rest.
class console_buffer : public std::streambuf {
 public:
  explicit console_buffer(HANDLE console) : console_(console) {}
  ~console_buffer() override { write_out(true); }
  console_buffer(const console_buffer&) = delete;
  console_buffer& operator=(const console_buffer&) = delete;

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) pending_ += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    pending_.append(text, static_cast<size_t>(count));
    return count;
  }
  int sync() override { return write_out(false) ? 0 : -1; }

 private:
  bool write_out(bool at_end) {
    const std::optional<size_t> taken = write_console(console_, pending_, at_end);
    if (!taken) return false;
    pending_.erase(0, *taken);
    return true;
  }

  HANDLE console_;
  std::string pending_;
};

// A console buffer for stream when standard_handle is a console; the
// stream's own buffer is kept in saved.
std::unique_ptr<std::streambuf> take_console(std::ostream& stream, DWORD standard_handle,
                                             std::streambuf*& saved) {
  const HANDLE handle = GetStdHandle(standard_handle);
  if (!is_console(handle)) return nullptr;
  auto buffer = std::make_unique<console_buffer>(handle);
  saved = stream.rdbuf(buffer.get());
  return buffer;
}

}  // namespace

console_streams::console_streams()
    : out_(take_console(std::cout, STD_OUTPUT_HANDLE, saved_out_)),
      err_(take_console(std::cerr, STD_ERROR_HANDLE, saved_err_)) {}

// The iostreams flush once more when the program ends: by then they must
// hold their own buffers again.
console_streams::~console_streams() {
  if (out_) {
    std::cout.flush();
    std::cout.rdbuf(saved_out_);
  }
  if (err_) {
    std::cerr.flush();
    std::cerr.rdbuf(saved_err_);
  }
}
