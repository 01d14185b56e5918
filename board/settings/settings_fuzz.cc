// Any bytes as board.txt: the settings come out, or exactly one line saying
// why not.
#include <cstdint>
#include <string_view>

#include "board/settings/settings.h"
#include "tests/fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const settings_result result = parse_board_settings(text, "board.txt");
  fuzzing::check(result.settings.has_value() == result.problem.empty());
  fuzzing::check(result.problem.find('\n') == std::string::npos);
  return 0;
}
