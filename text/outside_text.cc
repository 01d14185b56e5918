/*
 * Keeps a terminal mark inside each stream and consults it when outside text is written, escaping
 * control bytes if it is set.
 */
#include "text/outside_text.h"

#include "text/control_bytes.h"

namespace {

// The slot of every stream's own storage that holds its mark.
int terminal_slot() {
  // xalloc returns a new index on each call; the static keeps setter and reader on one slot.
  static const int slot = std::ios_base::xalloc();
  return slot;
}

// An iword never set reads as 0, so an unmarked stream counts as no terminal.
bool shows_terminal(std::ios_base& out) { return out.iword(terminal_slot()) != 0; }

}  // namespace

void set_shows_terminal(std::ios_base& out, bool terminal) {
  out.iword(terminal_slot()) = terminal ? 1 : 0;
}

std::string shown_on(std::ios_base& out, std::string_view text) {
  return shows_terminal(out) ? terminal_safe(text) : std::string(text);
}

std::ostream& operator<<(std::ostream& out, outside_text text) {
  if (shows_terminal(out)) return out << terminal_safe(text.text);
  return out << text.text;
}
