// Linux only: the program's operator new reaches the library's allocations
// where the dynamic linker binds one allocator for all (ELF); a Windows DLL
// keeps the C++ library it was linked with, and its own allocator.
// Memory running out inside the library: every exported operation fails with
// one line on standard error and returns, instead of letting std::bad_alloc
// cross the C boundary and end the caller's process.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include "board/kxdll.h"
#include "board/test_support.h"

namespace {

std::atomic<bool> allocations_fail{false};

}  // namespace

// The process's allocator, which the library's allocations reach too. While
// allocations_fail is set it fails as the standard one does when memory runs
// out: it calls the new handler, and throws once there is none.
void* operator new(std::size_t size) {
  for (;;) {
    if (!allocations_fail) {
      if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    }
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}
// GCC 12 takes free() after an inlined operator new for a mismatch, though
// both are this file's replacements.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

namespace {

struct Operation {
  const char* name;
  std::function<int32_t()> call;
};

int32_t callback(void*, int32_t, void*) { return 1; }

int caller_handler_calls = 0;

void caller_gives_up() {
  ++caller_handler_calls;
  throw std::bad_alloc();
}

class KxdllOutOfMemory : public temp_board_test {
 protected:
  void TearDown() override { KxBoardShutdown(); }
};

TEST_F(KxdllOutOfMemory, EveryOperationFailsWithALineAndTheNextRunWorks) {
  settings("log=calls.log\n");
  board.write("i2c/50.bin", counting_bytes(16));
  std::array<uint8_t, 1024> buffer{};
  int32_t type = 0;
  const Operation operations[] = {
      {"KxDebugModuleModifyAll", [] { return KxDebugModuleModifyAll(1); }},
      {"KxBoardConfigureGuiChangeCallback",
       [] { return KxBoardConfigureGuiChangeCallback(callback); }},
      {"KxBoardConfigureDllEventCallback",
       [] { return KxBoardConfigureDllEventCallback(callback); }},
      {"KxBoardEnum", [] { return KxBoardEnum(nullptr, nullptr, nullptr); }},
      {"KxBoardGetDutEEPROMType", [&] { return KxBoardGetDutEEPROMType(0, 0, &type); }},
      {"KxBoardReadCypressEEPROM",
       [&] { return KxBoardReadCypressEEPROM(0, 0, buffer.data(), 1024); }},
      {"KxBoardWriteCypressEEPROM",
       [&] { return KxBoardWriteCypressEEPROM(0, 0, buffer.data(), 1024); }},
      {"KxBoardReadDutEEPROM", [&] { return KxBoardReadDutEEPROM(0, 0, buffer.data(), 1024); }},
      {"KxBoardWriteDutEEPROM", [&] { return KxBoardWriteDutEEPROM(0, 0, buffer.data(), 1024); }},
      {"KxBoardReadI2CDEVICE",
       [&] { return KxBoardReadI2CDEVICE(0, 0x50, 0, buffer.data(), 1, 8); }},
      {"KxBoardWriteI2CDEVICE",
       [&] { return KxBoardWriteI2CDEVICE(0, 0x50, 0, buffer.data(), 1, 8, 8); }},
      {"KxBoardShutdown", [] { return KxBoardShutdown(); }},
  };
  // The caller's own handler gives up at once; the library hands the failure
  // on to it once its reserve is spent, and leaves it in place.
  std::set_new_handler(caller_gives_up);
  for (const Operation& operation : operations) {
    // A fresh run: the operation has to read board.txt, which allocates.
    KxBoardShutdown();
    caller_handler_calls = 0;
    testing::internal::CaptureStderr();
    allocations_fail = true;
    const int32_t result = operation.call();
    allocations_fail = false;
    EXPECT_EQ(result, 0) << operation.name;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "libkxdll: " + std::string(operation.name) + ": Cannot allocate memory\n");
    EXPECT_EQ(caller_handler_calls, 1) << operation.name;
    EXPECT_EQ(std::get_new_handler(), caller_gives_up) << operation.name;
  }
  std::set_new_handler(nullptr);
  for (const Operation& operation : operations) {
    EXPECT_EQ(operation.call(), 1) << operation.name;
  }
}

}  // namespace
