# The Windows build under the host's Wine, against the simulated bridges of
# mcp2221.sh: the host's root comes read-only over 9p, with a layer in memory
# over it (Wine writes its prefix), and Wine runs in that root. Wine's HID bus
# reads hidraw devices, which hid-generic makes, so a bridge goes from
# hid-mcp2221 to hid-generic for Wine (hid gives a device that a special
# driver claims to hid-generic only when told to ignore such drivers). Wine
# sees only the HID devices there when it starts; its server keeps running
# between programs, so it is ended when a bridge comes or goes.

. /lib/host.sh

windows=/windows
mkdir -p /host /layer $windows
mount -t 9p -o trans=virtio,version=9p2000.L,ro,cache=loose,msize=262144 host /host
mount -t tmpfs layer /layer
mkdir -p /layer/upper /layer/work
mount -t overlay windows -o lowerdir=/host,upperdir=/layer/upper,workdir=/layer/work $windows
mount -t proc proc $windows/proc
mount -o bind /sys $windows/sys
mount -o bind /dev $windows/dev
mount -t tmpfs tmp $windows/tmp

# in_windows COMMAND...: COMMAND in the host's root, with Wine's settings.
in_windows() {
  chroot $windows /usr/bin/env -i PATH=/usr/bin:/bin HOME=/tmp WINEPREFIX="$wine_prefix" \
    WINEDEBUG=-all "$@"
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

# to_wine SERIAL: the bridge's HID device served by hid-generic, with its
# hidraw device; Wine restarted to see it.
to_wine() {
  device=$(hid_device "$1")
  echo 1 > /sys/module/hid/parameters/ignore_special_drivers
  echo "$device" > /sys/bus/hid/drivers/mcp2221/unbind
  echo "$device" > /sys/bus/hid/drivers/hid-generic/bind
  tries=0
  until ls "/sys/bus/hid/devices/$device/hidraw/" 2> /dev/null | grep -q hidraw; do
    [ "$tries" -lt 100 ] || return 1
    sleep 0.1
    tries=$((tries + 1))
  done
  restart_wine
}

# hid_listed LINE: Windows' HID devices under Wine include LINE (see
# tests/windows/hid_devices.cc).
hid_listed() {
  listing=$(wine hid_devices.exe | tr -d '\r')
  printf '%s\n' "$listing" | grep -qxF "$1" && return
  printf '%s\n' "$listing"
  false
}

to_wine KIT0001
check "Wine reaches the simulated bridge through hidraw" \
  hid_listed "04d8:00dd KIT0001 status A6 1.2"
