// result.OPERATION settings: an operation whose result is forced returns that
// number and does nothing else.
#ifndef CARDSTAMP_BOARD_SETTINGS_RESULT_OVERRIDE_H
#define CARDSTAMP_BOARD_SETTINGS_RESULT_OVERRIDE_H

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "board/settings/operation.h"

inline constexpr std::string_view result_override_prefix = "result.";

// The operation a setting name such as "result.KxBoardEnum" forces, if it is one.
std::optional<kx_operation> result_override_operation(std::string_view setting_name);

class result_overrides {
 public:
  void force(kx_operation operation, int32_t result);
  std::optional<int32_t> forced(kx_operation operation) const;

 private:
  std::array<std::optional<int32_t>, kx_operation_count> results_{};
};

#endif
