# Checks of simulated MCP2221A bridges on /dev/uhid (uhid_mcp2221, the
# tests' fake bridge as a HID device), each with
#   0x50  a 4 KiB part, 16-bit word addresses, 32-byte pages
#   0x54  a 1 KiB part, 8-bit word addresses and 16-byte pages over 0x54 to
#         0x57
# both busy for 5 ms after each page; 0x58 has nothing. The kernel's own
# hid-mcp2221 is the witness that the simulator speaks the chip's protocol:
# its adapter and i2c-tools' i2ctransfer read and write the parts as the
# simulator's memory says. Then the tool runs through i2c_bus=mcp2221, which
# is that adapter on Linux, checked through i2ctransfer and in the
# simulator's memory; wine.sh goes on with these bridges.
#
# The driver of Linux 6.1 asks no status between the halves of a
# write-then-read: when a part busy with its write cycle refuses the first
# half and has ended the cycle by the second, the read comes from wherever
# the part's address counter was, and nothing fails. So no write-then-read
# here goes to a part that may be busy: settled waits for it with single
# reads first.

. /lib/i2ctransfer.sh

bridges=/tmp/bridges
mkdir -p $bridges

# start_bridge SERIAL [OPTION...]: a simulated bridge with that serial
# number; its parts' memory in $bridges/SERIAL/XX.bin, its messages in
# $bridges/SERIAL.log.
start_bridge() {
  serial=$1
  shift
  /opt/bridge/uhid_mcp2221 --serial "$serial" --eeprom 0x50:24c32 --eeprom 0x54:24c08 \
    --dump "$bridges/$serial" "$@" 2> "$bridges/$serial.log" &
  echo $! > "$bridges/$serial.pid"
}

# bridge_number SERIAL: the number N of the /dev/i2c-N that hid-mcp2221 made
# for the bridge, waited for: Linux 6.1's driver asks the bridge five
# questions in its probe (the clock, each pin's direction) and waits 4 s for
# each reply, which the HID core holds back until the probe has ended.
bridge_number() {
  tries=0
  while [ "$tries" -lt 600 ]; do
    for adapter in /sys/class/i2c-dev/i2c-*; do
      grep -qs '^MCP2221 usb-i2c bridge' "$adapter/name" || continue
      grep -qsx "HID_UNIQ=$1" "$(readlink -f "$adapter/device")/../uevent" || continue
      echo "${adapter##*/i2c-}"
      return
    done
    sleep 0.1
    tries=$((tries + 1))
  done
  echo "no adapter of hid-mcp2221 for the bridge $1" >&2
  return 1
}

# sim_hex SERIAL ADDR OFFSET COUNT: the bytes of the simulator's part that
# answers at ADDR, as its memory says (0x55 to 0x57 are the 1 KiB part's
# later blocks).
sim_hex() {
  first=$(($2))
  offset=$(($3))
  if [ "$first" -gt $((0x54)) ] && [ "$first" -le $((0x57)) ]; then
    offset=$((offset + (first - 0x54) * 256))
    first=$((0x54))
  fi
  dd if="$bridges/$1/$(printf '%02x' "$first").bin" bs=1 skip="$offset" count="$4" 2> /dev/null |
    od -An -v -tx1 | tr -s ' \n' '\n' | grep .
}

# The bridges probe at once, so that their waits overlap: two for the runs,
# one pulled out after three pages.
start_bridge KIT0001
start_bridge KIT0002
start_bridge KIT0009 --unplug-after-writes 3
check "hid-mcp2221 makes an adapter of the simulated bridge" bridge_number KIT0001
number=$(bridge_number KIT0001)
number_2=$(bridge_number KIT0002)

# settled NUMBER ADDR: the part at ADDR on that bridge's bus has ended its
# write cycle.
settled() {
  tries=0
  until /opt/i2c-tools/i2ctransfer -y "$1" r1@"$2" > /dev/null 2>&1; do
    [ "$tries" -lt 100 ] || return 1
    tries=$((tries + 1))
  done
}

# The kernel's driver as the witness: a write, reads in pieces of 60 bytes
# and one that ends in a partial piece, the 1 KiB part's block addresses.
i2ctransfer() {
  /opt/i2c-tools/i2ctransfer -y "$number" "$@"
}
i2ctransfer w6@0x50 0x01 0x00 0xde 0xad 0xbe 0xef
settled "$number" 0x50
check "a write through hid-mcp2221 reaches the simulator's part" \
  same_bytes "de
ad
be
ef" "$(sim_hex KIT0001 0x50 0x100 4)"
check "a read of 150 bytes through hid-mcp2221 agrees with the simulator" \
  same_bytes "$(sim_hex KIT0001 0x50 0xC0 150)" "$(bus_hex "$number" 0x50 2 0xC0 150)"
i2ctransfer w2@0x56 0x10 0x5a
settled "$number" 0x56
check "0x56 is the 1 KiB part's third block" same_bytes 5a "$(sim_hex KIT0001 0x54 0x210 1)"
check "... read back through hid-mcp2221" same_bytes 5a "$(bus_hex "$number" 0x56 1 0x10 1)"
check "nothing answers at 0x58" sh -c '! /opt/i2c-tools/i2ctransfer -y "$1" r1@0x58' - "$number"
check "a second bridge has an adapter of its own" test "$number_2" != "$number"
kit0001_start=$(sim_hex KIT0001 0x50 0 2)
/opt/i2c-tools/i2ctransfer -y "$number_2" w4@0x50 0x00 0x00 0x42 0x43
check "... whose writes reach its own parts alone" same_bytes "42
43 $kit0001_start" "$(sim_hex KIT0002 0x50 0 2) $(sim_hex KIT0001 0x50 0 2)"

# cypress_failed_for BOARD LINE: the last run's confirmed Cypress write
# failed, never saying Success, and standard error was exactly LINE.
cypress_failed_for() {
  printed "$1" "Are you sure? (y/n):Failed.  This usually means the board is not connected." &&
    not_printed "$1" Success && stderr_is "$1" "$2"
}

# partly_written BOARD FILE SERIAL ADDR PAGES PAGE: the part at ADDR behind
# the bridge holds the first PAGES pages of the saved FILE, and is erased
# for the rest of the file's length.
partly_written() {
  file=$(saved "$1" "$2")
  kept=$(($5 * $6))
  expected=$(
    hex_of_file "$file" | head -n "$kept"
    hex_of_file "$file" | tail -n +$((kept + 1)) | sed 's/.*/ff/'
  )
  same_bytes "$expected" "$(sim_hex "$3" "$4" 0 "$(stat -c %s "$file")")"
}

# unplugged_board SERIAL: the board "unplugged", whose Cypress image on the
# bridge's 4 KiB part takes many pages.
unplugged_board() {
  board unplugged <<EOT
i2c_bus=mcp2221:$1
cypress_eeprom=i2c:0x50
cypress_eeprom_addr_width=16
cypress_eeprom_page=32
cypress_eeprom_size=4096
EOT
  long_cypress_fields unplugged
}

# The tool through i2c_bus=mcp2221, a bridge pulled out after three pages of
# the Cypress image: the tool fails and ends, and the part keeps those
# three pages.
unplugged_bus=/dev/i2c-$(bridge_number KIT0009)
unplugged_board KIT0009
echo y | tool unplugged -cy cy.txt
wait "$(cat $bridges/KIT0009.pid)"
check "a bridge pulled out in the middle fails the write" cypress_failed_for unplugged \
  "$unplugged_bus: transfer with 0x50 failed: Connection timed out"
check "... whose part keeps the pages written before" \
  partly_written unplugged cypress.bin KIT0009 0x50 3 32

# adapter_order SERIAL...: the serial numbers in the order of their
# adapters' numbers, as the library lists them.
adapter_order() {
  for serial; do
    echo "$(bridge_number "$serial") $serial"
  done | sort -n | awk '{ printf "%s%s", (NR > 1 ? ", " : ""), $2 }'
}

attached=$(adapter_order KIT0001 KIT0002)
board any <<EOT
i2c_bus=mcp2221
dut_eeprom=i2c:0x50
EOT
tool any -dump
check "i2c_bus=mcp2221 with two bridges attached names them" stderr_is any \
  "libkxdll: i2c_bus=mcp2221: 2 MCP2221 bridges attached ($attached): name one as mcp2221:SERIAL"
board nope <<EOT
i2c_bus=mcp2221:NOPE
dut_eeprom=i2c:0x50
EOT
tool nope -dump
check "a serial number that no bridge has is told" stderr_is nope \
  "libkxdll: i2c_bus=mcp2221:NOPE: no MCP2221 bridge with that serial number (attached: $attached)"

# part_hex ADDR ADDR_BYTES OFFSET COUNT: the bytes of a part behind the first
# bridge, through hid-mcp2221 and i2ctransfer, once it has ended its write
# cycle.
part_hex() {
  settled "$number" "$1" && bus_hex "$number" "$@"
}
register_hex() {
  part_hex "$1" 1 "$2" "$3"
}

# The tool through the first bridge by its serial number: both layouts, the
# Cypress image on either part, the I2C commands and an absent part, read
# back through i2ctransfer and in the simulator's memory.
bus=mcp2221:KIT0001
bus_said=/dev/i2c-$number
bus_file=$bus_said
fmc_on_16_bit_part 0x50
check "the simulator's 4 KiB part holds the FMC dut.bin" \
  holds fmc_24c32 dut.bin sim_hex KIT0001 0x50
cypress_on_16_bit_part 0x50
check "the simulator's 4 KiB part holds cypress.bin" \
  holds cypress_24c32 cypress.bin sim_hex KIT0001 0x50
cypress_on_8_bit_part 0x54
check "the simulator's 1 KiB part holds cypress.bin" \
  holds cypress_24c08 cypress.bin sim_hex KIT0001 0x54
i2c_command_checks 0x56
check "the simulator's 0x56 holds -write_i2c's bytes" same_bytes "ff
fe
fd
fc" "$(sim_hex KIT0001 0x56 0x10 4)"
no_part_checks

# The second bridge by its serial number: its part alone takes the bytes.
kit0001_block=$(sim_hex KIT0001 0x56 0x20 4)
board second <<EOT
i2c_bus=mcp2221:KIT0002
EOT
tool second -write_i2c 0x56 0x20 4
check "-write_i2c through the second bridge reaches its part" same_bytes "ff
fe
fd
fc" "$(sim_hex KIT0002 0x56 0x20 4)"
check "... and not the first bridge's" same_bytes "$kit0001_block" "$(sim_hex KIT0001 0x56 0x20 4)"
