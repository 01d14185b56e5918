# Checks on the q35 machine: its ICH9 SMBus controller (the kernel's i2c-i801)
# speaks only SMBus, with QEMU's 256-byte part at 0x50. The tool does not
# serve such adapters yet: it must fail on them plainly.
bus=
for adapter in /sys/class/i2c-dev/i2c-*; do
  grep -q '^SMBus I801 adapter' "$adapter/name" && bus=/dev/${adapter##*/}
done

check "the SMBus adapter has a bus file" test -c "$bus"
check "the adapter cannot do plain I2C transfers" \
  sh -c 'i2cdetect -F "$1" | grep -Eq "^I2C +no$"' i2cdetect "${bus#/dev/i2c-}"
check "busybox's i2cget reads the part at 0x50" i2cget -f -y "${bus#/dev/i2c-}" 0x50 0

board smbus <<EOT
i2c_bus=$bus
dut_eeprom=i2c:0x50
dut_eeprom_size=256
EOT
tool smbus -dump
check "-dump of the SMBus part fails" printed smbus "Could not read DUT EEPROM.  This usually means:"
echo y | tool smbus -dut /samples/dut_tagged.txt
check "programming the SMBus part fails" printed smbus "Are you sure? (y/n):Failed.  This usually means:"
check "... and never says Success" not_printed smbus Success
tool smbus -read_i2c 0x50
check "-read_i2c on the SMBus adapter fails" printed smbus " Could not read I2C DEVICE.  This usually means:"
