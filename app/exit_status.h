// The exit statuses of a run, named in this one place.
#ifndef CARDSTAMP_APP_EXIT_STATUS_H
#define CARDSTAMP_APP_EXIT_STATUS_H

// Every step did what it was asked, or the operator declined.
inline constexpr int exit_success = 0;
// A step failed on the board (a refused write, an I2C device that did not
// answer) and said so on its own line; the steps after it still ran.
inline constexpr int exit_failure = 1;
// The run could not do what it was asked: a refused command line, a board
// library that did not start, a field file that cannot be used, a lost
// standard output. The shell shows 255. It wins over exit_failure.
inline constexpr int exit_refused = -1;

#endif
