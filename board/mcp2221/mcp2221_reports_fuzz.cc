// The bridge's replies come from a USB device: each parser takes any bytes,
// and what it finds stays inside them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "board/mcp2221/mcp2221_reports.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> reply(data, size);
  mcp2221_parse_status(reply);
  for (const auto command :
       {mcp2221_i2c_command::write, mcp2221_i2c_command::read_after_repeated_start}) {
    mcp2221_parse_command_reply(command, reply);
  }
  if (const std::optional<mcp2221_data_reply> piece = mcp2221_parse_data(reply)) {
    const bool inside = piece->bytes.empty() ||
                        (piece->bytes.data() >= reply.data() &&
                         piece->bytes.data() + piece->bytes.size() <= reply.data() + reply.size());
    if (!inside || piece->bytes.size() > mcp2221_report_data) {
      std::abort();
    }
  }
  return 0;
}
