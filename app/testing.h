// Test support: puts the global app back into its start-up state.
#ifndef CARDSTAMP_APP_TESTING_H
#define CARDSTAMP_APP_TESTING_H

#include <new>

#include "app/app.h"

inline void reset_app() {
  app.~App();
  new (&app) App();
}

#endif
