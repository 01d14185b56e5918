#ifndef CARDSTAMP_APP_CONFIRM_H
#define CARDSTAMP_APP_CONFIRM_H

// Asks "Are you sure? (y/n):" and reads one word from standard input; true
// only for the word "y". Otherwise prints "Aborted".
bool confirm();

#endif
