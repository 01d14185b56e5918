/*
 * Turns what a Windows program wrote into the text a case expects. read_text_mode takes the two
 * streams in turn: from_text_mode removes the carriage returns first, and on a terminal
 * from_wine_console and then as_screen_shows work on the result. The expected text of a terminal
 * goes through as_screen_shows too, so both sides are compared in one form. Expected files pass
 * through from_text_mode alone and are rewritten on disk.
 */
#include "tests/e2e/text_mode.h"

#include <fstream>
#include <iterator>
#include <tuple>

std::optional<std::string> from_text_mode(std::string_view text) {
  std::string lines;
  lines.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A line feed at the very start has nothing before it, so it counts as bare, and text[i - 1]
    // is not read for i == 0.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return std::nullopt;
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    lines += text[i];
  }
  return lines;
}

std::string from_wine_console(std::string_view drawn) {
  std::string text;
  text.reserve(drawn.size());
  while (!drawn.empty()) {
    bool dropped = false;
    for (const std::string_view sequence : {"\x1b[?25l", "\x1b[?25h", "\x1b[K"}) {
      if (drawn.starts_with(sequence)) {
        drawn.remove_prefix(sequence.size());
        dropped = true;
      }
    }
    if (dropped) continue;
    // Index 2 is the first place after ESC and [. For ESC [12C the search gives 4, so 12 blanks
    // are added and five characters dropped; without digits it gives 2, and the sequence stays as
    // text.
    const size_t digits = drawn.find_first_not_of("0123456789", 2);
    if (drawn.starts_with("\x1b[") && digits > 2 && digits != std::string_view::npos &&
        drawn[digits] == 'C') {
      text.append(std::stoul(std::string(drawn.substr(2, digits - 2))), ' ');
      drawn.remove_prefix(digits + 1);
      continue;
    }
    text += drawn.front();
    drawn.remove_prefix(1);
  }
  return text;
}

std::string as_screen_shows(std::string_view text) {
  std::string shown;
  size_t column = 0;
  auto end_line = [&] {
    // In a text of blanks alone the search gives npos, and npos + 1 is 0, so everything goes.
    // Otherwise the erase reaches back no further than the line feed before this line.
    shown.erase(shown.find_last_not_of(' ') + 1);
    column = 0;
  };
  for (const char c : text) {
    if (c == '\n') {
      end_line();
      shown += c;
      continue;
    }
    if (c == '\t') {
      shown.append(8 - column % 8, ' ');
      column += 8 - column % 8;
      continue;
    }
    shown += c;
    // A UTF-8 continuation byte (10xxxxxx) takes no column of its own.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++column;
  }
  end_line();
  return shown;
}

std::vector<EnvChange> with_console_locale(const CaseRun& run) {
  if (!run.stdout_terminal && !run.stderr_terminal) return run.env;
  std::vector<EnvChange> env{{"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}};
  env.insert(env.end(), run.env.begin(), run.env.end());
  return env;
}

std::vector<std::string> read_text_mode(CaseRun& run, ProcessOutcome& outcome,
                                        const std::filesystem::path& temp_dir) {
  std::vector<std::string> failures;
  for (auto [stream, name, terminal, expected] :
       {std::tuple{&outcome.out, "standard output", run.stdout_terminal, &run.stdout_text},
        std::tuple{&outcome.err, "standard error", run.stderr_terminal, &run.stderr_text}}) {
    if (const std::optional<std::string> lines = from_text_mode(*stream)) {
      *stream = *lines;
      if (terminal) {
        *stream = as_screen_shows(from_wine_console(*stream));
        expected->bytes = as_screen_shows(expected->bytes);
      }
    } else {
      failures.push_back(std::string(name) +
                         ": a line feed without a carriage return before it (not text mode)\n");
    }
  }
  for (const CaseFile& file : run.expected_files) {
    const std::filesystem::path path = temp_dir / file.path;
    std::error_code error;
    // A missing file or a symbolic link is passed over here, without an exception.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error))) continue;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::optional<std::string> lines = from_text_mode(bytes);
    // A file with a bare line feed, or one that would not change, is not written again.
    if (lines && *lines != bytes) std::ofstream(path, std::ios::binary | std::ios::trunc) << *lines;
  }
  return failures;
}
