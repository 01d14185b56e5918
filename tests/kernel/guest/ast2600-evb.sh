# Checks on the ast2600-evb machine: the tool on the kernel's i2c-aspeed bus 7
# with QEMU's parts on it, read back through i2c-tools' i2ctransfer and the
# kernel's at24, never through the tool. The host starts QEMU with:
#   0x50  the machine's own 256-byte part, 8-bit word addresses (the device
#         tree gives it to at24, which then also holds 0x51 to 0x53)
#   0x54  a 4 KiB part, 16-bit word addresses
#   0x56  a 4 KiB part for at24's sysfs form, through new_device
#   0x58  nothing
bus=/dev/i2c-7
tracing=/sys/kernel/tracing

# part_hex ADDR ADDR_BYTES OFFSET COUNT: the part's bytes, read by i2c-tools.
part_hex() {
  if [ "$2" = 2 ]; then
    start="$(($3 >> 8)) $(($3 & 255))"
  else
    start=$3
  fi
  # -f, since at24 holds some of the addresses and i2ctransfer would refuse
  # them; the kernel's plain transfers do not mind.
  /opt/i2c-tools/i2ctransfer -f -y 7 "w$2@$1" $start "r$4" | tr ' ' '\n' | sed -n 's/^0x//p'
}

# sysfs_hex FILE OFFSET COUNT: the part's bytes, read by at24.
sysfs_hex() {
  dd if="$1" bs=1 skip="$2" count="$3" 2> /dev/null | od -An -v -tx1 | tr -s ' \n' '\n' | grep .
}

# Each page write is one i2c_write event: the word address, then the data.
trace_writes() {
  echo 0 > $tracing/tracing_on
  echo > $tracing/trace
  echo 1 > $tracing/events/i2c/i2c_write/enable
  echo 1 > $tracing/tracing_on
}

# paged BOARD FILE ADDR ADDR_BYTES PAGE: since trace_writes, the saved FILE's
# bytes went into the part at ADDR one write a page, none across a page
# boundary, each byte once. QEMU's parts do not wrap within a page, so only
# this shows it.
paged() {
  echo 0 > $tracing/tracing_on
  awk -v size="$(stat -c %s "$(saved "$1" "$2")")" -v addr="$(printf 'a=%03x' "$3")" \
      -v width="$4" -v page="$5" '
    function byte(s) { return index("0123456789abcdef", substr(s, 1, 1)) * 16 +
                              index("0123456789abcdef", substr(s, 2, 1)) - 17 }
    / i2c_write: i2c-7 / {
      found = 0
      for (i = 1; i <= NF; i++) {
        if ($i == addr) found = 1
        if ($i ~ /^l=/) length_ = substr($i, 3) + 0
        if ($i ~ /^\[/) split(tolower(substr($i, 2)), bytes, "-")
      }
      count = length_ - width
      if (!found || count <= 0) next
      offset = 0
      for (i = 1; i <= width; i++) offset = offset * 256 + byte(bytes[i])
      writes++
      if (int(offset / page) != int((offset + count - 1) / page))
        fault("a write of " count " bytes at " offset " crosses a page boundary")
      for (i = offset; i < offset + count; i++) {
        if (i in written) fault("byte " i " written twice")
        written[i] = 1
      }
    }
    function fault(text) { if (!faults++) print text }
    END {
      for (i = 0; i < size; i++) if (!(i in written)) fault("byte " i " not written")
      pages = int((size + page - 1) / page)
      if (writes != pages) fault(writes " writes for " pages " pages")
      exit faults > 0
    }' $tracing/trace
}

# A user without access to the bus: the library says why, and the tool says
# what it says for a missing device and exits 0 (so that the run's other
# commands go on).
no_access() {
  printed "$1" " Could not read I2C DEVICE.  This usually means:" &&
    stderr_is "$1" "$bus: cannot open: Permission denied" && exited "$1" 0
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

# The FMC layout on the 4 KiB part with 16-bit word addresses; one clock for
# both runs, so that -dut_image and the part carry the same date.
board fmc_24c32 <<EOT
dut_eeprom_type=1
i2c_bus=$bus
dut_eeprom=i2c:0x54
dut_eeprom_addr_width=16
dut_eeprom_page=32
dut_eeprom_size=4096
EOT
date -s '2026-12-21 03:14:00' > /dev/null
tool fmc_24c32 -dut /samples/dut_fmc.txt -dut_image fru.bin
date -s '2026-12-21 03:14:00' > /dev/null
trace_writes
echo y | tool fmc_24c32 -dut /samples/dut_fmc.txt
check "FMC DUT EEPROM programmed on the 16-bit part" programmed fmc_24c32
check "the 16-bit part holds the -dut_image file" holds fmc_24c32 fru.bin part_hex 0x54 2
check "the 16-bit part holds dut.bin" holds fmc_24c32 dut.bin part_hex 0x54 2
check "the 16-bit part took one write a page" paged fmc_24c32 dut.bin 0x54 2 32
tool fmc_24c32 -dump
check "-dump shows the FMC texts from the 16-bit part" strings_dumped fmc_24c32 \
  /samples/dut_fmc.txt manufacturer_name product_name serial_number part_number

# The Cypress image over the 16-bit part's 32-byte pages.
board cypress_24c32 <<EOT
i2c_bus=$bus
cypress_eeprom=i2c:0x54
cypress_eeprom_addr_width=16
cypress_eeprom_page=32
cypress_eeprom_size=4096
EOT
long_cypress_fields cypress_24c32
trace_writes
echo y | tool cypress_24c32 -cy cy.txt
check "Cypress EEPROM programmed on the 16-bit part" programmed cypress_24c32
check "the 16-bit part holds cypress.bin" holds cypress_24c32 cypress.bin part_hex 0x54 2
check "the Cypress image went in one write a page" paged cypress_24c32 cypress.bin 0x54 2 32
tool cypress_24c32 -dump
check "-dump shows the Cypress IDs from the 16-bit part" \
  printed cypress_24c32 VID:0x4b4 PID:0x1002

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
