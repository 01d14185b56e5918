/*
 * Sets the flag that tells callers the Linux I2C backend is built.
 */
#include "board/linux_i2c.h"

const bool linux_i2c_built = true;
