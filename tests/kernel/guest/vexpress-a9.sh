# Checks on the vexpress-a9 machine: the kernel's i2c-versatile drives the
# motherboard's DVI bus by bit-banging (i2c-algo-bit), with its own timing and
# error codes. The device tree has a second such controller, 10002000.i2c,
# which QEMU does not model; its adapter is there all the same, so the bus is
# chosen by the path of the modelled one, 10016000.i2c, never by its number.
# The parts are read back through i2c-tools' i2ctransfer. On the bus:
#   0x39  QEMU's DVI transmitter, and its display's EDID at 0x50
#   0x54  a 4 KiB part, 16-bit word addresses (QEMU's parts take them at
#         every size)
#   0x58  nothing
#   0x68  a DS1338 clock, whose 56 bytes of RAM from 0x08 are registers with
#         an 8-bit index that advances
. /lib/i2ctransfer.sh

bus=
for adapter in /sys/bus/i2c/devices/i2c-*; do
  case $(readlink -f "$adapter") in
    */10016000.i2c/i2c-*) bus=/dev/${adapter##*/} ;;
  esac
done
number=${bus#/dev/i2c-}

# part_hex ADDR OFFSET COUNT: the bytes of the 16-bit part at ADDR.
part_hex() {
  bus_hex "$number" "$1" 2 "$2" "$3"
}

check "10016000.i2c has a bus file" test -c "$bus"
check "... driven by i2c-versatile" \
  sh -c 'readlink "$(readlink -f "$1")/../driver" | grep -q versatile' readlink "/sys/bus/i2c/devices/i2c-$number"

# The tagged layout on the 16-bit part.
board tagged <<EOT
i2c_bus=$bus
dut_eeprom=i2c:0x54
dut_eeprom_addr_width=16
dut_eeprom_page=32
dut_eeprom_size=4096
EOT
trace_writes
echo y | tool tagged -dut /samples/dut_tagged.txt
check "tagged DUT EEPROM programmed" programmed tagged
check "the part holds dut.bin" holds tagged dut.bin part_hex 0x54
check "the tagged image went in one write a page" paged tagged dut.bin 0x54 2 32
tool tagged -dump
check "-dump shows the tagged fields" fields_dumped tagged /samples/dut_tagged.txt

# The FMC layout; one clock for both runs, so that -dut_image and the part
# carry the same date.
board fmc <<EOT
dut_eeprom_type=1
i2c_bus=$bus
dut_eeprom=i2c:0x54
dut_eeprom_addr_width=16
dut_eeprom_page=32
dut_eeprom_size=4096
EOT
date -s '2026-12-21 03:14:00' > /dev/null
tool fmc -dut /samples/dut_fmc.txt -dut_image fru.bin
date -s '2026-12-21 03:14:00' > /dev/null
trace_writes
echo y | tool fmc -dut /samples/dut_fmc.txt
check "FMC DUT EEPROM programmed" programmed fmc
check "the part holds the -dut_image file" holds fmc fru.bin part_hex 0x54
check "the part holds dut.bin" holds fmc dut.bin part_hex 0x54
check "the FMC image went in one write a page" paged fmc dut.bin 0x54 2 32
tool fmc -dump
check "-dump shows the FMC texts" strings_dumped fmc \
  /samples/dut_fmc.txt manufacturer_name product_name serial_number part_number

# The Cypress image over many pages.
board cypress <<EOT
i2c_bus=$bus
cypress_eeprom=i2c:0x54
cypress_eeprom_addr_width=16
cypress_eeprom_page=32
cypress_eeprom_size=4096
EOT
long_cypress_fields cypress
trace_writes
echo y | tool cypress -cy cy.txt
check "Cypress EEPROM programmed" programmed cypress
check "the part holds cypress.bin" holds cypress cypress.bin part_hex 0x54
check "the Cypress image went in one write a page" paged cypress cypress.bin 0x54 2 32
tool cypress -dump
check "-dump shows the Cypress IDs" printed cypress VID:0x4b4 PID:0x1002

# The raw I2C commands against the clock's RAM.
register_hex() {
  bus_hex "$number" "$1" 1 "$2" "$3"
}
i2c_command_checks 0x68

no_part_checks
