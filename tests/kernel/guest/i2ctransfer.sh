# The arm guests' reader that is not ours: i2c-tools' i2ctransfer.

# bus_hex NUMBER ADDR ADDR_BYTES OFFSET COUNT: the bytes of the part at ADDR on
# bus NUMBER, which takes word addresses of ADDR_BYTES bytes.
bus_hex() {
  if [ "$3" = 2 ]; then
    start="$(($4 >> 8)) $(($4 & 255))"
  else
    start=$4
  fi
  # -f, since at24 holds some of the addresses and i2ctransfer would refuse
  # them; the kernel's plain transfers do not mind.
  /opt/i2c-tools/i2ctransfer -f -y "$1" "w$3@$2" $start "r$5" | tr ' ' '\n' | sed -n 's/^0x//p'
}
