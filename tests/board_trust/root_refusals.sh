#!/usr/bin/env bash
# Run as root, the tool refuses a board directory, or a board.txt, that belongs
# to another user who is not root: the library's line, the start-up failure
# and 255, and nothing is written through it. A board that root owns and
# shares with a group (group-writable) is used, and a user who is not root
# uses a board of root's. Needs root (exit 77 without), and setpriv for the
# last check.
set -uo pipefail
program=$(realpath "$1")
if ((EUID != 0)); then
  echo "skipped: needs root, to give files another owner"
  exit 77
fi
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
chmod 755 "$top"
other=4242
failures=0

# check LABEL BOARD STATUS STDERR [AS...] -- ARGS...: cardstamp ARGS in $top
# with KXDLL_BOARD=BOARD, run by AS (root when empty), answering y.
check() {
  local label=$1 board=$2 status=$3 stderr=$4 actual
  shift 4
  local as=()
  while [[ $1 != -- ]]; do
    as+=("$1")
    shift
  done
  shift
  (cd "$top" && echo y | KXDLL_BOARD=$board "${as[@]}" "$program" "$@" >"$top/out" 2>"$top/err")
  actual=$?
  if [[ $actual != "$status" ]] || ! diff -u <(printf '%s' "$stderr") "$top/err"; then
    echo "FAILED: $label: exit status $actual, expected $status; standard error above"
    failures=$((failures + 1))
  else
    echo "checked: $label"
  fi
}

startup_failure=$'\nKxBoardEnum failed\nError initializing DLL\n'
printf 'vid=0x04b4\npid=0x1002\n' >"$top/cy.txt"

# Made first by someone else, mode 755, as in a shared /tmp.
mkdir -m 755 "$top/theirs"
chown "$other:$other" "$top/theirs"
check "a board directory of another user" theirs 255 \
  "theirs: refused as the board directory: it belongs to user $other, not root; use a directory of your own (a board shared by a group is group-writable)$startup_failure" \
  -- -cy cy.txt
[[ -z $(ls -A "$top/theirs") ]] || {
  echo "FAILED: something was written in theirs"
  failures=$((failures + 1))
}

mkdir -m 755 "$top/mine"
echo "cypress_eeprom=$top/target" >"$top/mine/board.txt"
chown "$other:$other" "$top/mine/board.txt"
check "a board.txt of another user" mine 255 \
  "mine/board.txt: refused as the board's settings: it belongs to user $other, not root; use a directory of your own (a board shared by a group is group-writable)$startup_failure" \
  -- -cy cy.txt
[[ ! -e $top/target ]] || {
  echo "FAILED: board.txt sent the write to $top/target"
  failures=$((failures + 1))
}

mkdir -m 2770 "$top/shared"
chgrp "$other" "$top/shared"
check "a group-writable board of root's" shared 0 "" -- -cy cy.txt
[[ -s $top/shared/cypress.eeprom ]] || {
  echo "FAILED: the shared board did not get the EEPROM"
  failures=$((failures + 1))
}

if command -v setpriv >/dev/null; then
  chmod 755 "$top/shared"
  check "a user who is not root on a board of root's" shared 0 "" \
    setpriv --reuid "$other" --regid "$other" --clear-groups -- -dump
else
  echo "skipped: a user who is not root (no setpriv)"
fi

((failures == 0))
