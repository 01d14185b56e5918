/*
 * Asks the registered kinds in turn which owns a bus value; the first match wins, so order
 * matters.
 */
#include "board/settings/bus_kinds.h"

#include <algorithm>

const bus_kind* bus_kind_owning(std::string_view value) {
  const std::span<const bus_kind* const> kinds = bus_kinds();
  const auto owner = std::find_if(kinds.begin(), kinds.end(),
                                  [&](const bus_kind* kind) { return kind->owns(value); });
  return owner == kinds.end() ? nullptr : *owner;
}
