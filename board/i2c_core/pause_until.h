// The pauses of the bus's users (the write-cycle wait, a bridge's wait for
// its bytes to be off the wire), which must last as long as they say.
#ifndef CARDSTAMP_BOARD_I2C_CORE_PAUSE_UNTIL_H
#define CARDSTAMP_BOARD_I2C_CORE_PAUSE_UNTIL_H

#include <chrono>
#include <thread>

// Sleeps until time and no shorter: where a sleep below a millisecond ends
// at once (Windows), the rest of the pause is yielded away.
inline void pause_until(std::chrono::steady_clock::time_point time) {
  std::this_thread::sleep_until(time);
  while (std::chrono::steady_clock::now() < time) {
    std::this_thread::yield();
  }
}

#endif
