// Whether this build of the library has the Linux I2C backend (i2c-dev),
// which the setting i2c_bus needs. Windows builds leave its bus out and keep
// only the part models and transfer kinds that board.txt names.
#ifndef CARDSTAMP_BOARD_LINUX_I2C_LINUX_I2C_BUILT_H
#define CARDSTAMP_BOARD_LINUX_I2C_LINUX_I2C_BUILT_H

extern const bool linux_i2c_built;

#endif
