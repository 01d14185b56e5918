#ifndef CARDSTAMP_APP_COMMAND_LINE_H
#define CARDSTAMP_APP_COMMAND_LINE_H

#include "app/app.h"

// Fills the option fields of record from the arguments after the program
// name. Returns false at the first argument that matches no option, after
// saying so and printing the usage text; what was set before it stays set.
bool parse_command_line(app_record& record, int argc, const char* const* argv);

// The same for the global app.
bool parse_command_line(int argc, const char* const* argv);

#endif
