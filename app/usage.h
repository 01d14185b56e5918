#ifndef CARDSTAMP_APP_USAGE_H
#define CARDSTAMP_APP_USAGE_H

// Writes the fixed usage text on standard output.
void print_usage();

#endif
