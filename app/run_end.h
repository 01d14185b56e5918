// How every run ends: with a status and, when something went wrong that no
// message of the run told, one line on standard error, never an abort.
#ifndef CARDSTAMP_APP_RUN_END_H
#define CARDSTAMP_APP_RUN_END_H

#include <functional>

// Runs run and returns its exit status, or -1 (255) after one line on
// standard error ("cardstamp: out of memory", "cardstamp: " and what it
// says) when it throws. Then checks standard output, as the GNU tools do:
// output lost on the way (a full disk, /dev/full) is "cardstamp: write
// error: REASON" and the status -1 too. Where the C++ library would abort
// (no memory left even to throw), the run ends with the line and 255.
int end_run(const std::function<int()>& run);

#endif
