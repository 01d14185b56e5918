// The program's start, shared by the systems' entry points (main-posix.cc,
// main-win32.cc), which hand over the arguments as UTF-8 and say whether
// standard output and standard error are terminals.
#ifndef CARDSTAMP_APP_ENTRY_H
#define CARDSTAMP_APP_ENTRY_H

// The whole run: its exit status.
int run_program(int argc, char** argv, bool stdout_terminal, bool stderr_terminal);

#endif
