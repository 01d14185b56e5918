// Where a field file's lines come from: a file, read through its descriptor,
// or a text in memory. Unlike std::ifstream it keeps the errno of an open or
// a read that failed, so that the messages can say why.
#ifndef CARDSTAMP_IO_FIELD_SOURCE_H
#define CARDSTAMP_IO_FIELD_SOURCE_H

#include <istream>
#include <streambuf>
#include <string>

class field_source : public std::istream {
 public:
  // Nothing to read until open() names a file.
  field_source();
  // The text, read as a file of that name would be.
  field_source(std::string name, std::string text);
  field_source(const field_source&) = delete;
  field_source& operator=(const field_source&) = delete;
  ~field_source() override = default;

  // Opens path for reading. A folder opens, and fails at its first read. A
  // UTF-8 byte-order mark at the start is passed over, as a Windows editor
  // may write one.
  bool open(const std::string& path);
  const std::string& name() const { return name_; }
  // The errno of the open or read that failed; 0 while none has. A failed
  // read ends the input as the end of the file would.
  int error() const { return buffer_.error(); }
  // The text starts as UTF-16 does, which no field file can be.
  bool utf16() const { return buffer_.utf16(); }

 private:
  class descriptor_buffer : public std::streambuf {
   public:
    descriptor_buffer() = default;
    descriptor_buffer(const descriptor_buffer&) = delete;
    descriptor_buffer& operator=(const descriptor_buffer&) = delete;
    ~descriptor_buffer() override;
    void hold(std::string text);
    bool open(const std::string& path);
    int error() const { return error_; }
    bool utf16() const { return utf16_; }

   protected:
    int_type underflow() override;

   private:
    void read_start();
    void take_start();

    int fd_ = -1;
    int error_ = 0;
    bool utf16_ = false;
    std::string bytes_;  // the text, or the last chunk read from fd_
  };

  descriptor_buffer buffer_;
  std::string name_;
};

#endif
