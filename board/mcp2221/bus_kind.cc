/*
 * Binds the bridge's value checks, accepted forms and opener into one constant.
 */
#include "board/mcp2221/bus_kind.h"

#include "board/mcp2221/mcp2221_bridge.h"

// Both checks take mcp2221_model, which the Linux opener copies before choosing a bridge.
const bus_kind mcp2221_bus_kind = {
    .owns = [](std::string_view value) { return names_bridge(mcp2221_model, value); },
    .valid = [](std::string_view value) { return names_one_bridge(mcp2221_model, value); },
    .forms = "an MCP2221 bridge (mcp2221, mcp2221:SERIAL or mcp2221:@PATH)",
    .opener = mcp2221_opener,
};
