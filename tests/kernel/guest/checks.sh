# What every guest's checks share: the counting, the tool's runs in their own
# folders, and comparing what the tool saved with what a part holds.
passed=0
failed=0

# check NAME COMMAND...: one line per check; a failure shows what it printed.
# The name starts with $check_context where the checks set one.
check() {
  name=${check_context-}$1
  shift
  if said=$("$@" 2>&1); then
    echo "ok: $name"
    passed=$((passed + 1))
  else
    echo "FAIL: $name"
    printf '%s\n' "$said" | sed 's/^/    /'
    failed=$((failed + 1))
  fi
}

# saved BOARD FILE: the file that the tool saved in BOARD's work folder.
saved() {
  echo "/tmp/work/$1/$2"
}

# board NAME: a board folder whose board.txt is standard input.
board() {
  mkdir -p "/tmp/boards/$1" "$(saved "$1" .)"
  cat > "/tmp/boards/$1/board.txt"
}

# tool BOARD ARGS...: cardstamp on that board in its work folder; standard
# input is the operator's answers, and standard output lands in out.txt there,
# standard error in err.txt, the exit status in status.txt.
tool() {
  tool_as_user "" "$@"
}

# tool_as_user USER BOARD ARGS...: the same as USER (as root for an empty USER).
tool_as_user() {
  user=$1
  name=$2
  shift 2
  (
    cd "$(saved "$name" .)" || exit
    export KXDLL_BOARD="/tmp/boards/$name"
    if [ -n "$user" ]; then
      su -p -s /bin/sh -c 'exec cardstamp "$@"' -- "$user" cardstamp "$@"
    else
      cardstamp "$@"
    fi > out.txt 2> err.txt
    echo $? > status.txt
  )
}

# output BOARD: what the tool printed on standard output in BOARD's last run.
output() {
  cat "$(saved "$1" out.txt)"
}

# shown BOARD: both streams of the last run, for a check that failed.
shown() {
  output "$1"
  echo "standard error:"
  cat "$(saved "$1" err.txt)"
}

# printed BOARD LINE...: the last run printed each of these lines.
printed() {
  name=$1
  shift
  for line; do
    grep -qxF "$line" "$(saved "$name" out.txt)" || { shown "$name"; return 1; }
  done
}

# not_printed BOARD TEXT: no line of the last run contains TEXT.
not_printed() {
  ! grep -qF "$2" "$(saved "$1" out.txt)" || { shown "$1"; false; }
}

# stderr_is BOARD TEXT: the last run's standard error was exactly TEXT, a line
# feed after it; nothing at all for an empty TEXT.
stderr_is() {
  errors=$(saved "$1" err.txt)
  if [ -z "$2" ]; then
    [ ! -s "$errors" ]
  else
    printf '%s\n' "$2" | cmp -s - "$errors"
  fi && return
  echo "standard error, expected: ${2:-nothing}"
  shown "$1"
  false
}

# programmed BOARD: the last run's write, confirmed by the operator, ended in
# Success without a word on standard error.
programmed() {
  printed "$1" "Are you sure? (y/n):Success" && stderr_is "$1" ""
}

# failed_for BOARD LINE: the last run's confirmed write failed with the tool's
# lines, never saying Success, and standard error was exactly the board
# library's LINE.
failed_for() {
  printed "$1" "Are you sure? (y/n):Failed.  This usually means:" &&
    not_printed "$1" Success && stderr_is "$1" "$2"
}

# exited BOARD STATUS
exited() {
  status=$(cat "$(saved "$1" status.txt)")
  [ "$status" = "$2" ] || { echo "exit status $status, not $2"; false; }
}

# hex_of_file FILE: its bytes, one lower-case hex pair a line.
hex_of_file() {
  od -An -v -tx1 "$1" | tr -s ' \n' '\n' | grep .
}

# holds BOARD FILE READER...: the part starts with the bytes of the saved FILE;
# READER OFFSET COUNT gives the part's bytes as hex_of_file does.
holds() {
  file=$(saved "$1" "$2")
  shift 2
  [ -s "$file" ] || { echo "no $file"; return 1; }
  same_bytes "$(hex_of_file "$file")" "$("$@" 0 "$(stat -c %s "$file")")"
}

# fields_dumped BOARD FILE: -dump showed every field of the tagged FILE.
fields_dumped() {
  grep -v '^#' "$2" | grep . | sed 's/=/:/' > /tmp/expected-fields
  output "$1" | sed -n '/^DUT EEPROM:$/,$p' | grep -xFf /tmp/expected-fields |
    cmp - /tmp/expected-fields
}

# strings_dumped BOARD FILE KEY...: -dump showed those FMC texts of FILE.
strings_dumped() {
  name=$1
  file=$2
  shift 2
  for key; do
    printed "$name" "string:$(sed -n "s/^$key=//p" "$file")" || return
  done
}

# long_cypress_fields BOARD: cy.txt in BOARD's work folder, the sample's fields
# and descriptions enough for an image over many pages.
long_cypress_fields() {
  fields=$(saved "$1" cy.txt)
  cp /samples/cy.txt "$fields"
  for n in 1 2 3 4 5 6 7 8; do
    echo "desc=description $n of the capture board, long enough to fill a page" >> "$fields"
  done
}

tracing=/sys/kernel/tracing

# Each page write is one i2c_write event: the word address, then the data;
# its transfer's i2c_result event says whether the part took it.
trace_writes() {
  echo 0 > $tracing/tracing_on
  echo > $tracing/trace
  echo 1 > $tracing/events/i2c/i2c_write/enable
  echo 1 > $tracing/events/i2c/i2c_result/enable
  echo 1 > $tracing/tracing_on
}

# paged BOARD FILE ADDR ADDR_BYTES PAGE: since trace_writes, the saved FILE's
# bytes went into the part at ADDR on the bus one write a page, none across a
# page boundary, each byte once. QEMU's parts do not wrap within a page, so
# only this shows it. A transfer that failed (a busy part refused its
# address, and the write was tried again) does not count.
paged() {
  echo 0 > $tracing/tracing_on
  awk -v size="$(stat -c %s "$(saved "$1" "$2")")" -v addr="$(printf 'a=%03x' "$3")" \
      -v width="$4" -v page="$5" -v adapter="${bus_file:-$bus}" '
    function byte(s) { return index("0123456789abcdef", substr(s, 1, 1)) * 16 +
                              index("0123456789abcdef", substr(s, 2, 1)) - 17 }
    BEGIN { sub("^/dev/", "", adapter) }
    $0 ~ " i2c_write: " adapter " " {
      found = 0
      for (i = 1; i <= NF; i++) {
        if ($i == addr) found = 1
        if ($i ~ /^l=/) length_ = substr($i, 3) + 0
        if ($i ~ /^\[/) split(tolower(substr($i, 2)), bytes, "-")
      }
      pending = 0
      count = length_ - width
      if (!found || count <= 0) next
      offset = 0
      for (i = 1; i <= width; i++) offset = offset * 256 + byte(bytes[i])
      pending = 1
    }
    $0 ~ " i2c_result: " adapter " " && pending {
      pending = 0
      for (i = 1; i <= NF; i++) if ($i ~ /^ret=/) ret = substr($i, 5) + 0
      if (ret < 0) next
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

# listed_hex FILE: the bytes of the tool's hex listing in FILE (the rows of
# -read_i2c and of -save_i2c's file), one lower-case hex pair a line.
listed_hex() {
  awk '$1 ~ /^[0-9A-F][0-9A-F][0-9A-F]:?$/ { for (i = 2; i <= 9; i++) print tolower($i) }' "$1"
}

# same_bytes EXPECTED_HEX ACTUAL_HEX: two lists of hex pairs agree.
same_bytes() {
  [ "$1" = "$2" ] && return
  echo "expected: $(printf '%s\n' "$1" | head -n 64 | tr '\n' ' ')"
  echo "actual:   $(printf '%s\n' "$2" | head -n 64 | tr '\n' ' ')"
  false
}

# bus_board NAME SETTING...: a board folder with those settings for $bus, the
# bus that the machine's checks set before they call the helpers below. The
# library's lines name the bus as $bus_said, and $bus_file is its /dev/i2c-N
# (empty where the kernel's trace events do not see its transfers); both are
# $bus unless the checks set them (for a bridge that $bus names).
bus_board() {
  name=$1
  shift
  { echo "i2c_bus=$bus"; for setting; do echo "$setting"; done; } | board "$name"
}

# fmc_on_16_bit_part ADDR: the FMC layout on the 4 KiB part at ADDR with 16-bit
# word addresses and 32-byte pages, programmed, read back and dumped; one clock
# for both runs, so that -dut_image and the part carry the same date. The
# machine's part_hex ADDR ADDR_BYTES OFFSET COUNT reads the part back.
fmc_on_16_bit_part() {
  bus_board fmc_24c32 dut_eeprom_type=1 "dut_eeprom=i2c:$1" dut_eeprom_addr_width=16 \
    dut_eeprom_page=32 dut_eeprom_size=4096
  date -s '2026-12-21 03:14:00' > /dev/null
  tool fmc_24c32 -dut /samples/dut_fmc.txt -dut_image fru.bin
  date -s '2026-12-21 03:14:00' > /dev/null
  trace_writes
  echo y | tool fmc_24c32 -dut /samples/dut_fmc.txt
  check "FMC DUT EEPROM programmed on the 16-bit part" programmed fmc_24c32
  check "the 16-bit part holds the -dut_image file" holds fmc_24c32 fru.bin part_hex "$1" 2
  check "the 16-bit part holds dut.bin" holds fmc_24c32 dut.bin part_hex "$1" 2
  [ -z "${bus_file-$bus}" ] ||
    check "the 16-bit part took one write a page" paged fmc_24c32 dut.bin "$1" 2 32
  tool fmc_24c32 -dump
  check "-dump shows the FMC texts from the 16-bit part" strings_dumped fmc_24c32 \
    /samples/dut_fmc.txt manufacturer_name product_name serial_number part_number
}

# cypress_on_16_bit_part ADDR: the Cypress image over the 32-byte pages of the
# 4 KiB part at ADDR, programmed, read back and dumped.
cypress_on_16_bit_part() {
  bus_board cypress_24c32 "cypress_eeprom=i2c:$1" cypress_eeprom_addr_width=16 \
    cypress_eeprom_page=32 cypress_eeprom_size=4096
  long_cypress_fields cypress_24c32
  trace_writes
  echo y | tool cypress_24c32 -cy cy.txt
  check "Cypress EEPROM programmed on the 16-bit part" programmed cypress_24c32
  check "the 16-bit part holds cypress.bin" holds cypress_24c32 cypress.bin part_hex "$1" 2
  [ -z "${bus_file-$bus}" ] ||
    check "the Cypress image went in one write a page" paged cypress_24c32 cypress.bin "$1" 2 32
  tool cypress_24c32 -dump
  check "-dump shows the Cypress IDs from the 16-bit part" \
    printed cypress_24c32 VID:0x4b4 PID:0x1002
}

# cypress_on_8_bit_part ADDR SETTING...: the Cypress image over the 1 KiB
# part with 8-bit word addresses at ADDR to ADDR+3 in 16-byte pages, on a
# board with those settings, programmed, read back and dumped; the machine's
# register_hex ADDR OFFSET COUNT reads the part back.
cypress_on_8_bit_part() {
  address=$1
  shift
  bus_board cypress_24c08 "cypress_eeprom=i2c:$address" cypress_eeprom_page=16 "$@"
  long_cypress_fields cypress_24c08
  echo y | tool cypress_24c08 -cy cy.txt
  check "Cypress EEPROM programmed on the 1 KiB part" programmed cypress_24c08
  check "$address to $(printf '0x%x' $((address + 3))) hold cypress.bin" \
    holds cypress_24c08 cypress.bin register_hex "$address"
  tool cypress_24c08 -dump
  check "-dump shows the Cypress IDs from the 1 KiB part" \
    printed cypress_24c08 VID:0x4b4 PID:0x1002
}

# i2c_command_checks ADDR SETTING...: the raw I2C commands (8-bit index, 8-bit
# data) against the part at ADDR, on a board with those settings; the
# machine's register_hex ADDR OFFSET COUNT reads the part back.
i2c_command_checks() {
  address=$1
  shift
  bus_board raw "$@"
  tool raw -write_i2c "$address" 0x10 4
  check "-write_i2c reaches $address" same_bytes "ff
fe
fd
fc" "$(register_hex "$address" 0x10 4)"
  tool raw -read_i2c "$address" 0x10 4
  check "-read_i2c shows the part's bytes" grep -q "^000: FF FE FD FC " "$(saved raw out.txt)"
  # The save starts at register 0; only its rows from 0x10 are compared, since
  # a clock's first registers tick.
  tool raw -save_i2c "$address" 0x20
  check "-save_i2c saves the part's bytes" same_bytes "$(register_hex "$address" 0x10 16)" \
    "$(listed_hex "$(saved raw "cardstamp_save_$address.txt")" | sed -n '17,32p')"
}

# no_part_checks SETTING...: nothing answers at 0x58, so every command fails
# and none says "Success"; the EEPROM's operations say which part did not
# answer, the I2C command leaves that to the tool's own lines.
no_part_checks() {
  bus_board absent "$@" dut_eeprom=i2c:0x58 dut_eeprom_size=256
  echo y | tool absent -dut /samples/dut_tagged.txt
  check "programming a DUT EEPROM at 0x58 fails" failed_for absent \
    "${bus_said:-$bus}: no answer from 0x58"
  tool absent -dump
  check "dumping a DUT EEPROM at 0x58 fails" printed absent "Could not read DUT EEPROM.  This usually means:"
  check "... saying that 0x58 does not answer" stderr_is absent \
    "${bus_said:-$bus}: no answer from 0x58"
  tool absent -read_i2c 0x58
  check "-read_i2c at 0x58 fails" printed absent " Could not read I2C DEVICE.  This usually means:"
  check "... with the tool's lines alone" stderr_is absent ""
}
