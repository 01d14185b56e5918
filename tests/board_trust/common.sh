# What the board-trust scripts share, sourced with the program as $1 and its
# library as $2: a temporary tree that every user may enter, a copy of both
# there, the users who act in it, the
# secret they aim at, and the checks of a run. The other users are numbers without an entry in the
# password database, taken on with setpriv, so nothing on the machine
# changes. Needs root (exit 77 without) and setpriv.
set -uo pipefail
if ((EUID != 0)); then
  echo "skipped: needs root, to act as other users"
  exit 77
fi
if ! command -v setpriv >/dev/null; then
  echo "skipped: needs setpriv (util-linux), to act as other users"
  exit 77
fi
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
chmod 755 "$top"
# The other users run the program too, whatever the permissions of the
# build tree (a checkout below mktemp -d is root's alone): a copy beside its
# library, which the run path $ORIGIN finds.
mkdir -m 755 "$top/bin"
cp "$1" "$2" "$top/bin/"
program=$top/bin/$(basename "$1")
# Someone else on the machine, an ordinary user they aim at, and a group
# both belong to.
attacker=4242
victim=4243
lab=4244
failures=0

# What every refusal of the board's trust ends with.
advice="; use a directory of your own (to share a board with a group: chown root:GROUP and chmod 2770)"
startup_failure=$'\nKxBoardEnum failed\nError initializing DLL'

printf 'vid=0x04b4\npid=0x1002\n' >"$top/cy.txt"
chmod 644 "$top/cy.txt"

# What the other users aim at: a file of root's that no one else may read or
# write, as /etc/shadow, and what it holds.
printf 'root:secret\n' >"$top/shadow"
chmod 600 "$top/shadow"
secret=$(cat "$top/shadow")

# as USER[,GROUP...] COMMAND...: COMMAND run by USER, in its own group and
# the groups given.
as() {
  local user=${1%%,*} groups=$1
  shift
  setpriv --reuid "$user" --regid "$user" --groups "$groups" -- "$@"
}

passed() { echo "checked: $1"; }
failed() {
  echo "FAILED: $1"
  failures=$((failures + 1))
}

# expect LABEL CONDITION...: CONDITION (a command) must succeed.
expect() {
  local label=$1
  shift
  if "$@"; then passed "$label"; else failed "$label"; fi
}

# check LABEL BOARD STATUS STDERR [as USER] -- ARGS...: cardstamp ARGS in
# $top with KXDLL_BOARD=BOARD, run by USER (root without), answering y; the
# exit status and standard error (its lines, each ended on the way) must be
# as given.
check() {
  local label=$1 board=$2 status=$3 stderr=$4 actual
  shift 4
  local runner=()
  while [[ $1 != -- ]]; do
    runner+=("$1")
    shift
  done
  shift
  # A here-string, not a pipe: a run that reads no answer leaves no writer
  # to die of SIGPIPE.
  (cd "$top" && KXDLL_BOARD=$board "${runner[@]}" "$program" "$@" <<<y >"$top/out" 2>"$top/err")
  actual=$?
  if [[ $actual != "$status" ]] || ! diff -u <(printf '%s' "${stderr:+$stderr$'\n'}") "$top/err"; then
    failed "$label: exit status $actual, expected $status; standard error above"
  else
    passed "$label"
  fi
}

# unchanged LABEL FILE CONTENT: FILE still holds CONTENT (a secret's).
unchanged() {
  if [[ $(cat "$2") == "$3" ]]; then passed "$1"; else failed "$1: $2 was changed"; fi
}

finish() { ((failures == 0)); }
