/*
 * Defines the flag as false for builds without the i2c-dev backend.
 */
#include "board/linux_i2c/linux_i2c_built.h"

const bool linux_i2c_built = false;
