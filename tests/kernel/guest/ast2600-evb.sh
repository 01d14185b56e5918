# Checks on the ast2600-evb machine: the tool on the kernel's i2c-aspeed bus 7
# with QEMU's parts on it, read back through i2c-tools' i2ctransfer and the
# kernel's at24, never through the tool. The host starts QEMU with:
#   0x50  the machine's own 256-byte part, 8-bit word addresses (the device
#         tree gives it to at24, which then also holds 0x51 to 0x53)
#   0x54  a 4 KiB part, 16-bit word addresses
#   0x56  a 4 KiB part for at24's sysfs form, through new_device
#   0x58  nothing
#   0x70  a PCA9548 multiplexer, with a 256-byte part at 0x57 on channels 3
#         and 5 (16-bit word addresses, as QEMU's parts take at every size);
#         0x57 is free on bus 7 itself, which answers through every channel
bus=/dev/i2c-7

. /lib/i2ctransfer.sh

# part_hex ADDR ADDR_BYTES OFFSET COUNT: the bytes of a part on bus 7.
part_hex() {
  bus_hex 7 "$@"
}

# sysfs_hex FILE OFFSET COUNT: the part's bytes, read by at24.
sysfs_hex() {
  dd if="$1" bs=1 skip="$2" count="$3" 2> /dev/null | od -An -v -tx1 | tr -s ' \n' '\n' | grep .
}

# A user without access to the bus: the library says why, and the tool says
# what it says for a missing device and exits 1, the failure of a command.
no_access() {
  printed "$1" " Could not read I2C DEVICE.  This usually means:" &&
    stderr_is "$1" "$bus: cannot open: Permission denied" && exited "$1" 1
}

check "bus 7 is the kernel's aspeed adapter" \
  grep -q aspeed "/sys/class/i2c-dev/i2c-7/device/of_node/compatible"

# The tagged layout on the 256-byte part with 8-bit word addresses.
board tagged_24c02 <<EOT
i2c_bus=$bus
dut_eeprom=i2c:0x50
dut_eeprom_size=256
dut_eeprom_page=8
EOT
trace_writes
echo y | tool tagged_24c02 -dut /samples/dut_tagged.txt
check "tagged DUT EEPROM programmed on the 8-bit part" programmed tagged_24c02
check "the 8-bit part holds dut.bin" holds tagged_24c02 dut.bin part_hex 0x50 1
check "the 8-bit part took one write a page" paged tagged_24c02 dut.bin 0x50 1 8
# at24 takes the part for the device tree's 24C08: its sysfs file's other 768
# bytes are at 0x51 to 0x53, where nothing answers, so only these are read.
check "at24's sysfs file of 7-0050 agrees" \
  holds tagged_24c02 dut.bin sysfs_hex /sys/bus/i2c/devices/7-0050/eeprom
tool tagged_24c02 -dump
check "-dump shows the tagged fields from the 8-bit part" fields_dumped tagged_24c02 /samples/dut_tagged.txt

fmc_on_16_bit_part 0x54
cypress_on_16_bit_part 0x54

# register_hex ADDR OFFSET COUNT: the bytes of a part with an 8-bit index.
register_hex() {
  part_hex "$1" 1 "$2" "$3"
}

# The raw I2C commands against the 8-bit part.
i2c_command_checks 0x50

# Over SMBus calls the kernel refuses I2C_SLAVE for the part at24 owns.
board owned <<EOT
i2c_bus=$bus
i2c_transfers=smbus-byte
dut_eeprom=i2c:0x50
dut_eeprom_size=256
EOT
tool owned -dump
check "over SMBus calls the part at24 owns is left to it" stderr_is owned \
  "$bus: 0x50 is in use by a kernel driver (reach it through /sys/bus/i2c/devices/7-0050/eeprom)"

no_part_checks

# at24's sysfs form, after instantiating the driver by hand.
echo 24c32 0x56 > /sys/bus/i2c/devices/i2c-7/new_device
board sysfs <<EOT
dut_eeprom=/sys/bus/i2c/devices/7-0056/eeprom
EOT
echo y | tool sysfs -dut /samples/dut_tagged.txt
check "DUT EEPROM programmed through at24's sysfs file" programmed sysfs
check "the part behind the sysfs file holds dut.bin" holds sysfs dut.bin part_hex 0x56 2
tool sysfs -dump
check "-dump shows the tagged fields through the sysfs file" fields_dumped sysfs /samples/dut_tagged.txt

# A user who may not open the bus.
board denied <<EOT
i2c_bus=$bus
EOT
tool_as_user operator denied -read_i2c 0x50
check "a user without access to $bus is told why" no_access denied

# The multiplexer's driver makes each channel an adapter of its own, which
# sysfs names as the multiplexer's channel-N.
echo pca9548 0x70 > /sys/bus/i2c/devices/i2c-7/new_device
channel() {
  readlink "/sys/bus/i2c/devices/7-0070/channel-$1" | sed 's|.*/i2c-||'
}
channel_3=$(channel 3)
channel_5=$(channel 5)
mux=$(readlink -f /sys/bus/i2c/devices/7-0070)
check "channel 3 is an adapter whose mux_device is the multiplexer" \
  test "$(readlink -f "/sys/bus/i2c/devices/i2c-$channel_3/mux_device")" = "$mux"
check "i2cdetect -l names channel 3's adapter" \
  sh -c 'i2cdetect -l | grep -q "^i2c-$1[[:space:]].*i2c-7-mux (chan_id 3)"' i2cdetect "$channel_3"
/opt/i2c-tools/i2ctransfer -y "$channel_5" w5@0x57 0 0 0x6f 0x74 0x68
other=$(bus_hex "$channel_5" 0x57 2 0 256)
check "channel 5's part holds its own bytes" same_bytes "6f
74
68" "$(printf '%s\n' "$other" | head -n 3)"

# The FMC layout through channel 3's bus file.
board channel_3 <<EOT
dut_eeprom_type=1
i2c_bus=/dev/i2c-$channel_3
dut_eeprom=i2c:0x57
dut_eeprom_addr_width=16
dut_eeprom_page=16
dut_eeprom_size=256
EOT
echo y | tool channel_3 -dut /samples/dut_fmc.txt
check "FMC DUT EEPROM programmed behind channel 3" programmed channel_3
check "channel 3's part holds dut.bin" holds channel_3 dut.bin bus_hex "$channel_3" 0x57 2
check "channel 5's part at the same address keeps its bytes" \
  same_bytes "$other" "$(bus_hex "$channel_5" 0x57 2 0 256)"
tool channel_3 -dump
check "-dump shows the FMC texts from behind channel 3" strings_dumped channel_3 \
  /samples/dut_fmc.txt manufacturer_name product_name serial_number part_number
