// The one rule by which a Windows run's expected lines name the board's
// files: the board library on Windows joins a folder and a name below it
// with '\' (files/files.h's join_path), where Linux writes '/'. A case
// names them as Linux does, and a Windows run reads those names as Windows
// writes them.
#ifndef CARDSTAMP_TESTS_E2E_WINDOWS_PATHS_H
#define CARDSTAMP_TESTS_E2E_WINDOWS_PATHS_H

#include <string>
#include <string_view>

// text with each path below board, the board directory as the run names it
// (its KXDLL_BOARD), written as Windows writes it: where board starts a
// path (at the start of text or after a ':', blank, tab or line end), the
// '/' after it and every '/' after that, up to the ':', blank, tab or line
// end that ends the path, as '\'. The board's own name stays as given; an
// empty board changes nothing.
std::string with_windows_joins(std::string_view text, std::string_view board);

#endif
