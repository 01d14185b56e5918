// An open file or folder of the system, owned: a descriptor on POSIX
// systems, a HANDLE on Windows, closed once, when the object goes or when
// close() is called. An open that failed gives an owned_handle that holds its
// failure instead, so that every open returns one value and no caller
// closes anything by hand.
#ifndef CARDSTAMP_FILES_OWNED_HANDLE_H
#define CARDSTAMP_FILES_OWNED_HANDLE_H

#include <optional>
#include <utility>

#include "files/file_failure.h"

#ifdef _WIN32
using native_handle = void*;  // a HANDLE
#else
using native_handle = int;  // a descriptor
#endif

class owned_handle {
 public:
  // Nothing open, and no failure.
  owned_handle() = default;
  // Takes over handle, which is open.
  explicit owned_handle(native_handle handle) : handle_(handle), open_(true) {}
  // An open that failed, with why.
  explicit owned_handle(file_failure failure) : failure_(std::move(failure)) {}
  owned_handle(owned_handle&& other) noexcept;
  owned_handle& operator=(owned_handle&& other) noexcept;
  owned_handle(const owned_handle&) = delete;
  owned_handle& operator=(const owned_handle&) = delete;
  ~owned_handle() { close(); }

  bool is_open() const { return open_; }
  native_handle native() const { return handle_; }
  // Why the open failed; nothing to say while the handle is open.
  const file_failure& failure() const { return failure_; }

  // Closes it now. A device or a network file may report a write's error
  // only here; that comes back as a failure of the write step.
  std::optional<file_failure> close();

  // Gives the handle up, unclosed, to what closes it another way (a folder's
  // listing, which closedir closes).
  native_handle release() {
    open_ = false;
    return handle_;
  }

 private:
  native_handle handle_{};
  bool open_ = false;
  file_failure failure_;
};

#endif
