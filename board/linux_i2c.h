// Whether this build of the library has the Linux I2C backend (i2c-dev),
// which the settings i2c_bus and i2c:ADDR need. Windows builds leave it out.
#ifndef CARDSTAMP_BOARD_LINUX_I2C_H
#define CARDSTAMP_BOARD_LINUX_I2C_H

extern const bool linux_i2c_built;

#endif
