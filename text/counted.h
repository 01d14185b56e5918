// A count in words, for the tool's lines.
#ifndef CARDSTAMP_TEXT_COUNTED_H
#define CARDSTAMP_TEXT_COUNTED_H

#include <cstddef>
#include <string>
#include <string_view>

// one for a count of 1 ("a custom field"), else the count and many ("2
// custom fields").
std::string counted(size_t count, std::string_view one, std::string_view many);

#endif
