// Text from a file or an EEPROM quoted for a one-line report: control
// characters appear as \xHH, and " and \ as \" and \\, so the report is
// always one readable line.
#ifndef CARDSTAMP_TEXT_QUOTED_H
#define CARDSTAMP_TEXT_QUOTED_H

#include <string>
#include <string_view>

std::string quoted(std::string_view text);

#endif
