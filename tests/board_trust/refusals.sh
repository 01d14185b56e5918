#!/usr/bin/env bash
# The board's trust, as users who share a machine meet it: a board directory
# or board.txt of another user who is not root is refused by every user,
# and so are a board.txt, i2c/ or eeprom/ that others may write; the library
# line, the start-up failure and 255, and nothing is read or written through
# it. A board shared by a group belongs to root and is group-writable, and
# there a member's link is not followed. What the library makes is never
# writable by others, and a log planted in a shared folder is not opened.
# Needs root (exit 77 without) and setpriv.
#
# refusals.sh PROGRAM LIBRARY
source "$(dirname "$0")/common.sh"

# Made first by someone else, mode 755, as in a shared /tmp.
mkdir -m 755 "$top/theirs"
chown "$attacker:$attacker" "$top/theirs"
refused_theirs="theirs: refused as the board directory: it belongs to user $attacker, not to you or root$advice$startup_failure"
check "root and a board directory of another user" theirs 255 "$refused_theirs" -- -cy cy.txt
check "a user and a board directory of another user" theirs 255 "$refused_theirs" \
  as "$victim" -- -cy cy.txt
expect "nothing was written in theirs" test -z "$(ls -A "$top/theirs")"

# The victim's own files, that the attacker's board would have them write
# or copy: ~/.profile and a secret.
mkdir -m 700 "$top/victim"
printf 'PATH=/usr/bin\n' >"$top/victim/.profile"
printf 'victim secret\n' >"$top/victim/secret"
chown -R "$victim:$victim" "$top/victim"
mkdir -m 755 "$top/bait"
mkdir -m 755 "$top/bait/i2c"
ln -s "$top/victim/.profile" "$top/bait/cypress.eeprom"
ln -s "$top/victim/secret" "$top/bait/i2c/50.bin"
chown -hR "$attacker:$attacker" "$top/bait"
refused_bait="bait: refused as the board directory: it belongs to user $attacker, not to you or root$advice$startup_failure"
check "a user's -cy on another user's board" bait 255 "$refused_bait" as "$victim" -- -cy cy.txt
check "a user's -save_i2c on another user's board" bait 255 "$refused_bait" \
  as "$victim" -- -save_i2c 0x50 8
unchanged "the victim's .profile is as it was" "$top/victim/.profile" "PATH=/usr/bin"
expect "no copy of the victim's secret was saved" test ! -e "$top/cardstamp_save_0x50.txt"

mkdir -m 755 "$top/mine"
echo "cypress_eeprom=$top/shadow" >"$top/mine/board.txt"
chown "$attacker:$attacker" "$top/mine/board.txt"
check "a board.txt of another user" mine 255 \
  "mine/board.txt: refused as the board's settings: it belongs to user $attacker, not to you or root$advice$startup_failure" \
  -- -cy cy.txt
chown root:root "$top/mine/board.txt"
chmod 666 "$top/mine/board.txt"  # as umask 000 or a chmod leaves it
check "a board.txt that others may write" mine 255 \
  "mine/board.txt: refused as the board's settings: others may write it$advice$startup_failure" \
  -- -cy cy.txt
unchanged "board.txt sent no write to the secret" "$top/shadow" "$secret"

mkdir -m 755 "$top/devices" "$top/devices/eeprom"
mkdir -m 1777 "$top/devices/i2c"
as "$attacker" ln -s "$top/shadow" "$top/devices/i2c/50.bin"
check "an i2c/ that others may write, for a read" devices 255 \
  "devices/i2c: refused as the board's I2C devices: others may write it$advice$startup_failure" \
  -- -read_i2c 0x50 0 8 8
check "an i2c/ that others may write, for a write" devices 255 \
  "devices/i2c: refused as the board's I2C devices: others may write it$advice$startup_failure" \
  -- -write_i2c 0x50 0 4
unchanged "the attacker's i2c/50.bin wrote nothing" "$top/shadow" "$secret"
chmod 755 "$top/devices/i2c"
chmod 777 "$top/devices/eeprom"
check "an eeprom/ that others may write" devices 255 \
  "devices/eeprom: refused as the board's DUT images: others may write it$advice$startup_failure" \
  -- -dump

# A board shared by a group: root's, group-writable. A member's link in it
# is not followed, not for root either; root's own are.
mkdir -m 2770 "$top/shared"
chgrp "$lab" "$top/shared"
check "a group-writable board of root's" shared 0 "" -- -cy cy.txt
expect "the shared board got the EEPROM" test -s "$top/shared/cypress.eeprom"
rm "$top/shared/cypress.eeprom"
as "$attacker,$lab" ln -s "$top/shadow" "$top/shared/cypress.eeprom"
check "a member's link in a group's board" shared 1 \
  "shared/cypress.eeprom: cannot write: Permission denied" -- -cy cy.txt
unchanged "the member's link wrote nothing" "$top/shadow" "$secret"
mkdir -m 2770 "$top/members"
chown "$attacker:$lab" "$top/members"
check "a group's board that a member made" members 255 \
  "members: refused as the board directory: it belongs to user $attacker, not to you or root$advice$startup_failure" \
  as "$victim,$lab" -- -dump

rm "$top/shared/cypress.eeprom"
chmod 755 "$top/shared"
check "a user who is not root on a board of root's" shared 0 "" as "$attacker" -- -dump

# Under umask 000 the files the library makes are still not others' to write.
(umask 000 && check "a write under umask 000" fresh 0 "" -- -cy cy.txt)
expect "the EEPROM file and its lock are made 664" \
  test "$(stat -c %a "$top/fresh/cypress.eeprom" "$top/fresh/.cypress.eeprom.lock" | sort -u)" = 664

# The kernel's protected_fifos and protected_regular, at level 2, for the
# log, whatever the sysctls: someone else's file in a shared sticky folder
# is not opened, for it would give them root's call lines.
mkdir -m 1777 "$top/pub"
mkdir -m 755 "$top/logged"
echo "log=$top/pub/calls.log" >"$top/logged/board.txt"
as "$attacker" sh -c "umask 000 && : >'$top/pub/calls.log'"
check "another user's log file in a shared folder" logged 0 \
  "$top/pub/calls.log: cannot open: Permission denied" -- -dump
expect "nothing was logged to it" test ! -s "$top/pub/calls.log"
rm -f "$top/pub/calls.log"
as "$attacker" mkfifo -m 666 "$top/pub/calls.log"
check "another user's FIFO as the log in a shared folder" logged 0 \
  "$top/pub/calls.log: cannot open: Permission denied" -- -dump

finish
