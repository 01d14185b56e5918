#include "files/owned_handle.h"

owned_handle::owned_handle(owned_handle&& other) noexcept
    : handle_(other.handle_),
      open_(std::exchange(other.open_, false)),
      failure_(std::move(other.failure_)) {}

owned_handle& owned_handle::operator=(owned_handle&& other) noexcept {
  if (this != &other) {
    close();
    handle_ = other.handle_;
    open_ = std::exchange(other.open_, false);
    failure_ = std::move(other.failure_);
  }
  return *this;
}
