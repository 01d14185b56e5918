#!/usr/bin/env bash
# No one can steer a run between its check of the board directory and its
# writes: while root's -cy waits at "Are you sure? (y/n):", another user
# makes the missing board directory with a link in it, re-points the link
# that named it, or swaps it in a folder their group may write; root then
# answers y. The run must write nothing through what the other user made.
# The other user acts when the prompt has been read, not after a sleep.
# Needs root (exit 77 without) and setpriv.
#
# races.sh PROGRAM LIBRARY
source "$(dirname "$0")/common.sh"

prompt="Are you sure? (y/n):"

# at_prompt LABEL BOARD MOVE: root's cardstamp -cy cy.txt in $top with
# KXDLL_BOARD=BOARD; when it asks, MOVE (a command) runs, then the answer y
# goes in. Its output is in $top/out and $top/err.
at_prompt() {
  local label=$1 board=$2 move=$3 seen="" char input output
  rm -f "$top/to" "$top/from"
  mkfifo "$top/to" "$top/from"
  (cd "$top" && KXDLL_BOARD=$board exec "$program" -cy cy.txt <"$top/to" >"$top/from" 2>"$top/err") &
  local pid=$!
  # In the order the program opens them, so that neither waits for ever.
  exec {input}>"$top/to" {output}<"$top/from"
  while IFS= read -r -N 1 char <&"$output"; do
    seen+=$char
    if [[ $seen == *"$prompt" ]]; then
      $move || failed "$label: the other user's move failed"
      echo y >&"$input"
      break
    fi
  done
  seen+=$(cat <&"$output")
  exec {input}>&- {output}<&-
  wait "$pid"
  printf '%s\n' "$seen" >"$top/out"
}

# The board directory did not exist yet: the other user makes it in a
# shared folder, as /tmp is, with a link to the secret in it.
mkdir -m 1777 "$top/pub"
plant_board() {
  as "$attacker" sh -c "mkdir '$top/pub/board' && ln -s '$top/shadow' '$top/pub/board/cypress.eeprom'"
}
at_prompt "a board directory made during the prompt" "$top/pub/board" plant_board
expect "the run refuses it" grep -qx \
  "$top/pub/board: refused as the board directory: it belongs to user $attacker, not to you or root$advice" \
  "$top/err"
unchanged "the write did not reach the secret" "$top/shadow" "$secret"

# The board directory is named by the other user's link, re-pointed during
# the prompt to their own board, whose EEPROM file links to the secret.
mkdir -m 755 "$top/roots" "$top/theirs"
ln -s "$top/shadow" "$top/theirs/cypress.eeprom"
chown -hR "$attacker:$attacker" "$top/theirs"
as "$attacker" ln -s "$top/roots" "$top/pub/link"
repoint() { as "$attacker" ln -sfn "$top/theirs" "$top/pub/link"; }
at_prompt "a link to the board re-pointed during the prompt" "$top/pub/link" repoint
expect "the link is not followed to the board" grep -qx \
  "$top/pub/link: cannot open: Permission denied" "$top/err"
unchanged "the write did not reach the secret" "$top/shadow" "$secret"

# Root's board in a folder a group may write: a member moves it away and
# puts their own in its place. The run writes the board it opened.
mkdir -m 2770 "$top/lab"
chgrp "$lab" "$top/lab"
mkdir -m 755 "$top/lab/board"
swap() {
  as "$attacker,$lab" sh -c "mv '$top/lab/board' '$top/lab/moved' && mkdir '$top/lab/board' &&
    ln -s '$top/shadow' '$top/lab/board/cypress.eeprom'"
}
at_prompt "a board swapped during the prompt" "$top/lab/board" swap
expect "the run writes the board it opened" grep -q "$prompt"'Success$' "$top/out"
expect "the board it opened holds the image" test -s "$top/lab/moved/cypress.eeprom"
unchanged "the write did not reach the secret" "$top/shadow" "$secret"

finish
