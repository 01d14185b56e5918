// The likely causes of a DUT EEPROM access that the board refused.
#ifndef CARDSTAMP_DUT_FAILURE_CAUSES_H
#define CARDSTAMP_DUT_FAILURE_CAUSES_H

#include <string_view>

// Prints the headline, then one tab-indented line per cause, on standard
// output.
void print_failure_causes(std::string_view headline);

#endif
