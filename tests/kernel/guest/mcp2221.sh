# Checks of simulated MCP2221A bridges on /dev/uhid (uhid_mcp2221, the
# tests' fake bridge as a HID device), each with
#   0x50  a 4 KiB part, 16-bit word addresses, 32-byte pages
#   0x54  a 1 KiB part, 8-bit word addresses and 16-byte pages over 0x54 to
#         0x57
# both busy for 5 ms after each page; 0x58 has nothing. The kernel's own
# hid-mcp2221 is the witness that the simulator speaks the chip's protocol:
# its adapter and i2c-tools' i2ctransfer read and write the parts as the
# simulator's memory says.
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

# sim_hex SERIAL ADDR OFFSET COUNT: the bytes of the simulator's part at its
# first address ADDR, as its memory says.
sim_hex() {
  dd if="$bridges/$1/$(printf '%02x' $(($2))).bin" bs=1 skip="$(($3))" count="$4" 2> /dev/null |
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

# The tool through the adapter's bus file, the bridge pulled out after three
# pages of the Cypress image: the tool fails and ends, and the part keeps
# those three pages.
unplugged_bus=/dev/i2c-$(bridge_number KIT0009)
bus_board unplugged "i2c_bus=$unplugged_bus" cypress_eeprom=i2c:0x50 \
  cypress_eeprom_addr_width=16 cypress_eeprom_page=32 cypress_eeprom_size=4096
long_cypress_fields unplugged
echo y | tool unplugged -cy cy.txt
wait "$(cat $bridges/KIT0009.pid)"
check "a bridge pulled out in the middle fails the write" cypress_failed_for unplugged \
  "$unplugged_bus: transfer with 0x50 failed: Connection timed out"
check "... whose part keeps the pages written before" \
  partly_written unplugged cypress.bin KIT0009 0x50 3 32
