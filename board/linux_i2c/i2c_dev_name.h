// How the kernel names an I2C adapter, in /dev and in sysfs alike: "i2c-"
// and its bus number (a part on it is "N-00AA" instead).
#ifndef CARDSTAMP_BOARD_LINUX_I2C_I2C_DEV_NAME_H
#define CARDSTAMP_BOARD_LINUX_I2C_I2C_DEV_NAME_H

#include <string_view>

inline constexpr std::string_view i2c_dev_prefix = "i2c-";

// Whether name is an adapter's: the prefix, then one decimal digit or more.
bool is_i2c_dev_name(std::string_view name);

#endif
