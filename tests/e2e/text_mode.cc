/*
 * Turns CR LF line ends into line feeds in what a program printed and in the text files its run
 * expects. read_text_mode applies from_text_mode to both streams and then to each expected file,
 * changing them in place, so it has to run before they are compared. Only the streams can add to
 * the returned failures.
 */
#include "tests/e2e/text_mode.h"

#include <fstream>
#include <iterator>

std::optional<std::string> from_text_mode(std::string_view text) {
  std::string lines;
  lines.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A single bare line feed rejects the whole text, so no half-converted text is returned.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return std::nullopt;
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    lines += text[i];
  }
  return lines;
}

std::vector<std::string> read_text_mode(const CaseRun& run, ProcessOutcome& outcome,
                                        const std::filesystem::path& temp_dir) {
  std::vector<std::string> failures;
  for (auto [stream, name] :
       {std::pair{&outcome.out, "standard output"}, std::pair{&outcome.err, "standard error"}}) {
    if (const std::optional<std::string> lines = from_text_mode(*stream)) {
      *stream = *lines;
    } else {
      failures.push_back(std::string(name) +
                         ": a line feed without a carriage return before it (not text mode)\n");
    }
  }
  for (const CaseFile& file : run.expected_files) {
    const std::filesystem::path path = temp_dir / file.path;
    std::error_code error;
    // A missing file or a link is passed over here without a failure.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error))) continue;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::optional<std::string> lines = from_text_mode(bytes);
    if (lines && *lines != bytes) std::ofstream(path, std::ios::binary | std::ios::trunc) << *lines;
  }
  return failures;
}
