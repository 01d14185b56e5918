# Checks on the q35 machine: its ICH9 SMBus controller (the kernel's i2c-i801)
# speaks only SMBus. QEMU puts eight 256-byte parts with 8-bit word addresses
# there, at 0x50 to 0x57, which take every byte at once (no write cycle, no
# pages); 0x58 has nothing. QEMU's x86 build has no at24c-eeprom and its SMBus
# EEPROM cannot be added, so no part with 16-bit word addresses is on this bus.
# The parts are read back through busybox's i2cdump, never through the tool.
#   0x50  the tagged DUT EEPROM
#   0x51  the FMC DUT EEPROM
#   0x52  written with auto, which refuses
#   0x53  programmed with block calls
#   0x54  the Cypress EEPROM as one 1 KiB part over 0x54 to 0x57, after the
#         I2C commands have used 0x56; then at24 is given 0x57
# QEMU 7.2's ICH9 loses the last byte of each I2C block read (it reads as 0),
# so the parts are programmed with i2c_transfers=smbus-byte; what block reads
# and writes do there is checked as that known difference.
bus=
for adapter in /sys/class/i2c-dev/i2c-*; do
  grep -q '^SMBus I801 adapter' "$adapter/name" && bus=/dev/${adapter##*/}
done
number=${bus#/dev/i2c-}

# part_hex ADDR OFFSET COUNT: the part's bytes, one "read byte data" call each
# through i2cdump; offsets past 255 are at the next device addresses, as on a
# 24C08.
part_hex() {
  offset=$(($2))
  end=$(($2 + $3))
  while [ "$offset" -lt "$end" ]; do
    last=$(((offset | 255) < end - 1 ? (offset | 255) : end - 1))
    # busybox's i2cdump takes the address in hexadecimal only.
    i2cdump -y -r $((offset & 255))-$((last & 255)) "$number" "$(printf '%x' $(($1 + (offset >> 8))))" b |
      awk -v first=$((offset & 255)) -v last=$((last & 255)) '
        function hex(s) { return index("0123456789abcdef", substr(s, 1, 1)) * 16 +
                                 index("0123456789abcdef", substr(s, 2, 1)) - 17 }
        /^[0-9a-f]0: / {
          for (j = 0; j < 16; j++)
            if (hex($1) + j >= first && hex($1) + j <= last) print substr($0, 5 + 3 * j, 2)
        }'
    offset=$((last + 1))
  done
}

# block_read_agrees ACTUAL_HEX EXPECTED_HEX: what the tool read with I2C block
# reads of 32 bytes is the part's bytes, but for the last byte of each block,
# which may read as 00: QEMU 7.2's ICH9 loses it.
block_read_agrees() {
  printf '%s\n' "$2" | awk -v actual="$(printf '%s\n' "$1" | tr '\n' ' ')" '
    BEGIN { count = split(actual, bytes, " ") }
    {
      i = NR - 1
      last = i % 32 == 31 || i == count - 1
      if (NR > count || (bytes[NR] != $1 && !(last && bytes[NR] == "00"))) bad++
    }
    END { exit bad > 0 || NR != count }' && return
  same_bytes "$2" "$1"
}

check "the SMBus adapter has a bus file" test -c "$bus"
check "the adapter cannot do plain I2C transfers" \
  sh -c 'i2cdetect -F "$1" | grep -Eq "^I2C +no$"' i2cdetect "$number"
check "QEMU's parts answer at 0x50 to 0x57 and nothing at 0x58" \
  sh -c 'i2cdetect -y "$1" 0x50 0x58 | grep -q "^50: 50 51 52 53 54 55 56 57 -- *$"' i2cdetect "$number"

# The tagged layout on 0x50.
board tagged <<EOT
i2c_bus=$bus
i2c_transfers=smbus-byte
dut_eeprom=i2c:0x50
dut_eeprom_size=256
EOT
echo y | tool tagged -dut /samples/dut_tagged.txt
check "tagged DUT EEPROM programmed with byte calls" programmed tagged
check "0x50 holds dut.bin" holds tagged dut.bin part_hex 0x50
tool tagged -dump
check "-dump shows the tagged fields from 0x50" fields_dumped tagged /samples/dut_tagged.txt

# The FMC layout on 0x51.
board fmc <<EOT
dut_eeprom_type=1
i2c_bus=$bus
i2c_transfers=smbus-byte
dut_eeprom=i2c:0x51
dut_eeprom_size=256
EOT
echo y | tool fmc -dut /samples/dut_fmc.txt
check "FMC DUT EEPROM programmed with byte calls" programmed fmc
check "0x51 holds dut.bin" holds fmc dut.bin part_hex 0x51
tool fmc -dump
check "-dump shows the FMC texts from 0x51" strings_dumped fmc \
  /samples/dut_fmc.txt manufacturer_name product_name serial_number part_number

# The known difference: I2C block writes arrive whole, but the read-back
# through block reads misses a byte and fails the write, as it should: the
# last of each block read (0x1F, 0x3F and the 72 bytes' last, 0x47).
board block <<EOT
i2c_bus=$bus
i2c_transfers=smbus-block
dut_eeprom=i2c:0x53
dut_eeprom_size=256
EOT
echo y | tool block -dut /samples/dut_tagged.txt
check "with smbus-block the read-back meets the lost byte" failed_for block \
  "$bus: 0x53 reads back other bytes than were written from offset 0x1F: wrote 0x32, read 0x00; 3 of 72 bytes differ"
check "... while the block writes put all of dut.bin into 0x53" holds block dut.bin part_hex 0x53
tagged_bytes=$(part_hex 0x50 0 72)
tool block -read_i2c 0x50 0 72
check "smbus-block reads 0x50 but for the bytes ICH9 loses" \
  block_read_agrees "$(listed_hex "$(saved block out.txt)")" "$tagged_bytes"

# auto reads an SMBus-only adapter with its I2C block reads, and does not
# write it: such a bus may carry a PC's memory modules.
board auto <<EOT
i2c_bus=$bus
dut_eeprom=i2c:0x52
dut_eeprom_size=256
EOT
erased=$(part_hex 0x52 0 256)
echo y | tool auto -dut /samples/dut_tagged.txt
check "auto does not write on the SMBus adapter" failed_for auto \
  "$bus: an adapter without plain I2C is written only with i2c_transfers=smbus-block or smbus-byte in board.txt"
check "... and 0x52 keeps its bytes" same_bytes "$erased" "$(part_hex 0x52 0 256)"
tool auto -read_i2c 0x50 0 72
check "auto reads 0x50 with block reads, as smbus-block does" \
  same_bytes "$(listed_hex "$(saved block out.txt)")" "$(listed_hex "$(saved auto out.txt)")"

# The raw I2C commands with an 8-bit index, on 0x56.
register_hex() {
  part_hex "$@"
}
i2c_command_checks 0x56 i2c_transfers=smbus-byte

# The Cypress image over 0x54 to 0x57 as one 1 KiB part in 16-byte pages.
cypress_on_8_bit_part 0x54 i2c_transfers=smbus-byte

no_part_checks i2c_transfers=smbus-byte

# A part that a kernel driver owns is left to it.
echo 24c02 0x57 > "/sys/bus/i2c/devices/i2c-$number/new_device"
board owned <<EOT
i2c_bus=$bus
dut_eeprom=i2c:0x57
dut_eeprom_size=256
EOT
tool owned -dump
check "the part at24 owns is left to it" stderr_is owned \
  "$bus: 0x57 is in use by a kernel driver (reach it through /sys/bus/i2c/devices/$number-0057/eeprom)"

# The simulated MCP2221A bridges, through the kernel's hid-mcp2221 and
# under Wine.
. /lib/mcp2221.sh
. /lib/wine.sh
