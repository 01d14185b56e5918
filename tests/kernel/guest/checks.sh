# What every guest's checks share: the counting, the tool's runs in their own
# folders, and comparing what the tool saved with what a part holds.
passed=0
failed=0

# check NAME COMMAND...: one line per check; a failure shows what it printed.
check() {
  name=$1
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
# input is the operator's answers, and the output lands in out.txt there with
# the exit status in status.txt.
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
    fi > out.txt 2>&1
    echo $? > status.txt
  )
}

# output BOARD: what the tool printed in BOARD's last run.
output() {
  cat "$(saved "$1" out.txt)"
}

# printed BOARD LINE...: the last run printed each of these lines.
printed() {
  name=$1
  shift
  for line; do
    grep -qxF "$line" "$(saved "$name" out.txt)" || { output "$name"; return 1; }
  done
}

# not_printed BOARD TEXT: no line of the last run contains TEXT.
not_printed() {
  ! grep -qF "$2" "$(saved "$1" out.txt)" || { output "$1"; false; }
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

# same_bytes EXPECTED_HEX ACTUAL_HEX: two lists of hex pairs agree.
same_bytes() {
  [ "$1" = "$2" ] && return
  echo "expected: $(printf '%s\n' "$1" | head -n 64 | tr '\n' ' ')"
  echo "actual:   $(printf '%s\n' "$2" | head -n 64 | tr '\n' ' ')"
  false
}
