/*
 * Maps a setting name to its operation and keeps one optional result for each operation: nullopt
 * means not forced, while 0 is a forced result like any other.
 */
#include "board/settings/result_override.h"

#include <cstddef>

std::optional<kx_operation> result_override_operation(std::string_view setting_name) {
  if (!setting_name.starts_with(result_override_prefix)) {
    return std::nullopt;
  }
  return kx_operation_named(setting_name.substr(result_override_prefix.size()));
}

void result_overrides::force(kx_operation operation, int32_t result) {
  results_[static_cast<size_t>(operation)] = result;
}

std::optional<int32_t> result_overrides::forced(kx_operation operation) const {
  return results_[static_cast<size_t>(operation)];
}
