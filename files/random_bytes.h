// Bytes from the system's source of randomness, for names that no one may
// take beforehand.
#ifndef CARDSTAMP_FILES_RANDOM_BYTES_H
#define CARDSTAMP_FILES_RANDOM_BYTES_H

#include <span>

// Fills bytes; false (errno set) when the system gives none.
bool fill_random(std::span<unsigned char> bytes);

#endif
