# The Windows build under the host's Wine, against the simulated bridges of
# mcp2221.sh and one more: the same programming, dumps, I2C commands, absent
# part, choice of bridge and unplugging as there, through the library's own
# HID code, checked in the simulator's memory and then through the kernel's
# hid-mcp2221 and i2ctransfer again.
#
# The host's root comes read-only over 9p, with a layer in memory over it
# (Wine writes its prefix) and the guest's /tmp and /samples in it, and Wine
# runs in that root. Wine's HID bus reads hidraw devices, which hid-generic
# makes, so the bridges go from hid-mcp2221 to hid-generic for Wine (hid
# gives a device that a special driver claims to hid-generic only when told
# to ignore such drivers), and one comes back for the second reader. Wine
# sees only the HID devices there when it starts; its server keeps running
# between programs, so it is ended when a bridge comes or goes.

. /lib/host.sh

windows=/windows
mkdir -p /host /layer $windows
mount -t 9p -o trans=virtio,version=9p2000.L,ro,cache=loose,msize=262144 host /host
mount -t tmpfs layer /layer
mkdir -p /layer/upper /layer/work
mount -t overlay windows -o lowerdir=/host,upperdir=/layer/upper,workdir=/layer/work $windows
mkdir -p $windows/samples
mount -t proc proc $windows/proc
# The Windows build and the prefix may lie under the host's /tmp, which the
# guest's own covers below: they are reached at places of their own.
mkdir -p $windows/opt/windows-bin $windows/opt/wine-prefix
mount -o bind "$windows$windows_bin" $windows/opt/windows-bin
mount -o bind "$windows$wine_prefix" $windows/opt/wine-prefix
windows_bin=/opt/windows-bin
wine_prefix=/opt/wine-prefix
for folder in /sys /dev /tmp /samples; do
  mount -o bind $folder $windows$folder
done

# in_windows COMMAND...: COMMAND in the host's root, in this folder, with
# Wine's settings and the board folder of KXDLL_BOARD.
in_windows() {
  chroot $windows /usr/bin/env -i PATH=/usr/bin:/bin HOME=/tmp WINEPREFIX="$wine_prefix" \
    WINEDEBUG=-all ${KXDLL_BOARD:+KXDLL_BOARD="$KXDLL_BOARD"} \
    /bin/sh -c 'cd "$0" && exec "$@"' "$PWD" "$@"
}

# wine PROGRAM ARGS...: a program of the Windows build under Wine.
wine() {
  program=$1
  shift
  in_windows /usr/lib/wine/wine64 "$windows_bin/$program" "$@"
}

# restart_wine: the next program's Wine sees the HID devices there now.
restart_wine() {
  in_windows /usr/lib/wine/wineserver -k 2> /dev/null
  in_windows /usr/lib/wine/wineserver -w
}

# hid_device SERIAL: the name of the bridge's HID device (0003:04D8:00DD.N).
hid_device() {
  for device in /sys/bus/hid/devices/0003:04D8:00DD.*; do
    grep -qsx "HID_UNIQ=$1" "$device/uevent" && echo "${device##*/}" && return
  done
  return 1
}

# hidraw_made SERIAL: the bridge's HID device has its hidraw device, waited
# for.
hidraw_made() {
  tries=0
  until ls "/sys/bus/hid/devices/$(hid_device "$1")/hidraw/" 2> /dev/null | grep -q hidraw; do
    [ "$tries" -lt 100 ] || return 1
    sleep 0.1
    tries=$((tries + 1))
  done
}

# to_hid_generic SERIAL: the bridge's HID device served by hid-generic, with
# its hidraw device.
to_hid_generic() {
  device=$(hid_device "$1")
  echo "$device" > /sys/bus/hid/drivers/mcp2221/unbind
  echo "$device" > /sys/bus/hid/drivers/hid-generic/bind
  hidraw_made "$1"
}

# to_hid_mcp2221 SERIAL: the bridge's HID device back with hid-mcp2221,
# whose adapter is waited for.
to_hid_mcp2221() {
  device=$(hid_device "$1")
  echo "$device" > /sys/bus/hid/drivers/hid-generic/unbind
  echo "$device" > /sys/bus/hid/drivers/mcp2221/bind
  bridge_number "$1" > /dev/null
}

# hid_listed LINE...: Windows' HID devices under Wine include each LINE (see
# tests/windows/hid_devices.cc).
hid_listed() {
  listing=$(wine hid_devices.exe | tr -d '\r')
  for line; do
    printf '%s\n' "$listing" | grep -qxF "$line" || { printf '%s\n' "$listing"; return 1; }
  done
}

# windows_tool BOARD ARGS...: cardstamp.exe under Wine, as checks.sh's tool
# runs cardstamp, its streams without the CR of Windows' line ends. It is
# the checks' tool until the Linux build comes back at the end.
windows_tool() {
  name=$1
  shift
  (
    cd "$(saved "$name" .)" || exit
    export KXDLL_BOARD="/tmp/boards/$name"
    wine cardstamp.exe "$@" > out.raw 2> err.raw
    echo $? > status.txt
    tr -d '\r' < out.raw > out.txt
    tr -d '\r' < err.raw > err.txt
  )
}

tool() {
  windows_tool "$@"
}
check_context="under Wine: "

# The two bridges for Windows, and a third that hid-generic takes as it
# comes, pulled out after three pages.
echo 1 > /sys/module/hid/parameters/ignore_special_drivers
to_hid_generic KIT0001
to_hid_generic KIT0002
start_bridge KIT0010 --unplug-after-writes 3
hidraw_made KIT0010
restart_wine
check "the simulated bridges are HID devices through hidraw" hid_listed \
  "04d8:00dd KIT0001 status A6 1.2" "04d8:00dd KIT0002 status A6 1.2" \
  "04d8:00dd KIT0010 status A6 1.2"

# In SetupAPI's order, which is Wine's order of the hidraw devices.
attached="KIT0001, KIT0002, KIT0010"
tool any -dump
check "i2c_bus=mcp2221 with three bridges attached names them" stderr_is any \
  "libkxdll: i2c_bus=mcp2221: 3 MCP2221 bridges attached ($attached): name one as mcp2221:SERIAL"
tool nope -dump
check "a serial number that no bridge has is told" stderr_is nope \
  "libkxdll: i2c_bus=mcp2221:NOPE: no MCP2221 bridge with that serial number (attached: $attached)"

# uptime: the guest's clock in hundredths of a second.
uptime() {
  sed 's/\([0-9]*\)\.\([0-9]*\) .*/\1\2/' /proc/uptime
}

# The bridge pulled out after three pages: the write fails within two
# seconds of the unplug (a run that fails at once is the measure of Wine's
# own time), saying so, and the part keeps the three pages.
partly="the EEPROM may now be partly written"
unplugged_board KIT0010
started=$(uptime)
tool nope -dump
failing_run=$(($(uptime) - started))
started=$(uptime)
echo y | tool unplugged -cy cy.txt
unplugged_run=$(($(uptime) - started))
echo "the unplugged run took $unplugged_run hundredths of a second, a failing run $failing_run"
wait "$(cat $bridges/KIT0010.pid)"
check "a bridge pulled out in the middle fails the write" cypress_failed_for unplugged \
  "mcp2221:KIT0010: transfer with 0x50 failed: the bridge does not answer (unplugged?); $partly"
check "... within two seconds" sh -c 'echo "$1 and $2 hundredths"; [ "$1" -le $(($2 + 200)) ]' - \
  "$unplugged_run" "$failing_run"
check "... and the part keeps the pages written before" \
  partly_written unplugged cypress.bin KIT0010 0x50 3 32

# The tool under Wine through the second bridge by its serial number: both
# layouts, the Cypress image on either part, the I2C commands and an absent
# part, checked in the simulator's memory; the first bridge's parts are left
# alone.
kit0001_before=$(sim_hex KIT0001 0x50 0 4096; sim_hex KIT0001 0x54 0 1024)
bus=mcp2221:KIT0002
bus_said=$bus
bus_file=
part_hex() {
  sim_hex KIT0002 "$1" "$3" "$4"
}
register_hex() {
  sim_hex KIT0002 "$@"
}
fmc_on_16_bit_part 0x50
cypress_on_16_bit_part 0x50
cypress_on_8_bit_part 0x54
i2c_command_checks 0x56
no_part_checks
check "the first bridge's parts are left alone" same_bytes "$kit0001_before" \
  "$(sim_hex KIT0001 0x50 0 4096; sim_hex KIT0001 0x54 0 1024)"

# The second reader of what Windows wrote: the kernel's driver again.
echo 0 > /sys/module/hid/parameters/ignore_special_drivers
to_hid_mcp2221 KIT0002
number_2=$(bridge_number KIT0002)
check "i2ctransfer reads the Cypress image that Windows wrote on the 4 KiB part" \
  holds cypress_24c32 cypress.bin bus_hex "$number_2" 0x50 2
check "... and both parts as the simulator holds them" same_bytes \
  "$(sim_hex KIT0002 0x50 0 4096; sim_hex KIT0002 0x54 0 1024)" \
  "$(bus_hex "$number_2" 0x50 2 0 4096; bus_hex "$number_2" 0x54 1 0 1024)"

# No bridge at all, on either system.
kill "$(cat $bridges/KIT0001.pid)" "$(cat $bridges/KIT0002.pid)"
wait "$(cat $bridges/KIT0001.pid)" "$(cat $bridges/KIT0002.pid)"
restart_wine
tool any -dump
check "i2c_bus=mcp2221 without a bridge is told" stderr_is any \
  "libkxdll: i2c_bus=mcp2221: no MCP2221 bridge attached"
tool() {
  tool_as_user "" "$@"
}
check_context=
tool any -dump
check "i2c_bus=mcp2221 without a bridge is told" stderr_is any \
  "libkxdll: i2c_bus=mcp2221: no MCP2221 bridge attached; is hid-mcp2221 loaded?"
