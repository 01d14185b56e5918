#include "io/field_source.h"

#include <cerrno>
#include <utility>

#include "files/files.h"
#include "files/open_file.h"
#include "text/byte_order_mark.h"

namespace {

constexpr size_t chunk_size = 8192;

}  // namespace

// The base is built before buffer_ exists, so it starts without a buffer and in a bad state;
// attaching buffer_ here clears that state.
field_source::field_source() : std::istream(nullptr) { rdbuf(&buffer_); }

field_source::field_source(std::string name, std::string text)
    : std::istream(nullptr), name_(std::move(name)) {
  buffer_.hold(std::move(text));
  rdbuf(&buffer_);
}

bool field_source::open(const std::string& path) {
  name_ = path;
  clear();
  return buffer_.open(path);
}

field_source::descriptor_buffer::~descriptor_buffer() {
  if (fd_ >= 0) close(fd_);
}

void field_source::descriptor_buffer::hold(std::string text) {
  bytes_ = std::move(text);
  take_start();
}

// The bytes a byte-order mark may take, or the whole file when it is
// shorter. A read that fails is kept for the first line to tell.
void field_source::descriptor_buffer::read_start() {
  std::string chunk(chunk_size, '\0');
  bytes_.clear();
  while (bytes_.size() < utf8_byte_order_mark.size()) {
    const std::ptrdiff_t got = read_some(fd_, chunk);
    if (got < 0) error_ = errno;
    if (got <= 0) break;
    bytes_.append(chunk, 0, static_cast<size_t>(got));
  }
  take_start();
}

void field_source::descriptor_buffer::take_start() {
  utf16_ = starts_as_utf16(bytes_);
  const size_t mark = bytes_.size() - without_utf8_mark(bytes_).size();
  setg(bytes_.data(), bytes_.data() + mark, bytes_.data() + bytes_.size());
}

bool field_source::descriptor_buffer::open(const std::string& path) {
  // Blocking, as a FIFO (a shell's <(...)) must wait for its writer; never
  // the controlling terminal.
  fd_ = open_file(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd_ < 0) {
    error_ = errno;
    return false;
  }
  read_start();
  return true;
}

field_source::descriptor_buffer::int_type field_source::descriptor_buffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (fd_ < 0 || error_ != 0) return traits_type::eof();
  bytes_.resize(chunk_size);
  const std::ptrdiff_t got = read_some(fd_, bytes_);
  if (got < 0) {
    error_ = errno;
    return traits_type::eof();
  }
  if (got == 0) return traits_type::eof();
  setg(bytes_.data(), bytes_.data(), bytes_.data() + got);
  return traits_type::to_int_type(*gptr());
}
