// Whether an I2C transfer stays inside the tool's local buffer.
#ifndef CARDSTAMP_I2C_TRANSFER_FITS_H
#define CARDSTAMP_I2C_TRANSFER_FITS_H

#include <cstddef>
#include <cstdint>

// True when items of width_bits bits take from 1 to capacity bytes. Each item
// is counted in whole bytes (16 bits two, 1 to 8 bits one, 12 bits two), so
// that no reading of an odd width by the board can pass the end; a count or
// width below 1 never fits.
bool transfer_fits(int32_t items, int32_t width_bits, std::size_t capacity);

#endif
