/*
 * Converts between an operation and its exported name through one table indexed by the enum value,
 * so the table must keep the order of the enum.
 */
#include "board/settings/operation.h"

#include <array>

namespace {

// Index 3 is board_enum and so must hold "KxBoardEnum"; the assert below ties the count to the
// last enum value, not the order.
constexpr std::array<std::string_view, kx_operation_count> names = {
    "KxDebugModuleModifyAll",
    "KxBoardConfigureGuiChangeCallback",
    "KxBoardConfigureDllEventCallback",
    "KxBoardEnum",
    "KxBoardGetDutEEPROMType",
    "KxBoardReadCypressEEPROM",
    "KxBoardWriteCypressEEPROM",
    "KxBoardReadDutEEPROM",
    "KxBoardWriteDutEEPROM",
    "KxBoardReadI2CDEVICE",
    "KxBoardWriteI2CDEVICE",
    "KxBoardShutdown",
};

static_assert(static_cast<size_t>(kx_operation::shutdown) + 1 == kx_operation_count);

}  // namespace

std::string_view kx_operation_name(kx_operation operation) {
  return names[static_cast<size_t>(operation)];
}

std::optional<kx_operation> kx_operation_named(std::string_view name) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) {
      return static_cast<kx_operation>(i);
    }
  }
  return std::nullopt;
}
