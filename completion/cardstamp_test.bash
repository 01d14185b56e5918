#!/usr/bin/env bash
# Completes cardstamp command lines the way an interactive bash with
# bash-completion does: the completion is loaded on demand by the command's
# name, then called for each line of the table below, in a directory of a
# few fixture files, and its candidates are compared with the expected ones.
#
#   cardstamp_test.bash BASH_COMPLETION [COMPLETION]
#
# BASH_COMPLETION is bash-completion's main script. With COMPLETION, that
# file is loaded as the user's completion for cardstamp; without, the one
# installed on the system is.

bash_completion=$1
completion=${2:-}

fixtures=$(mktemp -d)
trap 'rm -rf "$fixtures"' EXIT

# The user's own completions come first; keep the real user's out.
export BASH_COMPLETION_USER_DIR=$fixtures/user
mkdir -p "$BASH_COMPLETION_USER_DIR/completions"
if [ -n "$completion" ]; then
  ln -s "$(realpath "$completion")" "$BASH_COMPLETION_USER_DIR/completions/cardstamp"
fi

# shellcheck source=/dev/null
source "$bash_completion"

# The function a `complete -p` line names after -F.
completion_function() {
  local -a words
  read -ra words <<<"$1"
  local i
  for ((i = 0; i < ${#words[@]} - 1; i++)); do
    [ "${words[i]}" = -F ] && echo "${words[i + 1]}"
  done
}

# bash calls the default completion for a command it has none for; that is
# bash-completion's loader, which sources completions/cardstamp.
loader=$(completion_function "$(complete -p -D)")
"$loader" cardstamp '' cardstamp
complete=$(complete -p cardstamp 2>/dev/null)
function=$(completion_function "$complete")
if [ -z "$function" ] || [ "$function" = _minimal ]; then
  echo "bash-completion loads no completion for cardstamp (${complete:-none})" >&2
  exit 1
fi

mkdir "$fixtures/work" "$fixtures/work/boards"
cd "$fixtures/work" || exit 1
touch cy.txt dut.txt 'my dut.txt'

# The candidates for a command line whose cursor is at its end, sorted and
# joined by ';'. A line that ends in a blank completes an empty word.
candidates() {
  local line=$1
  local -a words
  read -ra words <<<"$line"
  [[ $line == *' ' ]] && words+=('')
  COMP_WORDS=("${words[@]}")
  COMP_CWORD=$((${#words[@]} - 1))
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMPREPLY=()
  "$function" cardstamp "${words[COMP_CWORD]}" "${words[COMP_CWORD - 1]}"
  ((${#COMPREPLY[@]})) && printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd ';'
}

all_options='-cy;-dump;-dut;-dut_image;-l;-read_i2c;-save_cy;-save_dut;-save_i2c;-verify;-write_i2c'
all_files='boards;cy.txt;dut.txt;my dut.txt'

# command line | expected candidates
cases=(
  "cardstamp |$all_options"
  "cardstamp -d|-dump;-dut;-dut_image"
  "cardstamp -x|"
  "cardstamp -v|-verify"
  "cardstamp -verify -cy |$all_files"
  "cardstamp -save_|-save_cy;-save_dut;-save_i2c"
  "cardstamp -save_dut |$all_files"
  # A save's file is its next word, whatever it looks like.
  "cardstamp -save_cy -d|"
  "cardstamp -cy |$all_files"
  "cardstamp -dut d|dut.txt"
  "cardstamp -dut my|my dut.txt"
  "cardstamp -dut examples/dut.txt -dut_image |$all_files"
  "cardstamp -l |boards"
  "cardstamp -cy cy.txt -du|-dump;-dut;-dut_image"
  "cardstamp -dump -|$all_options"
  # -l takes "-cy" as its directory, so an option comes next.
  "cardstamp -l -cy -d|-dump;-dut;-dut_image"
  # An I2C option's numbers are numbers, whatever they look like.
  "cardstamp -read_i2c |"
  "cardstamp -read_i2c 0x50 0 16 -|"
  "cardstamp -read_i2c 0x50 0 16 8 -d|-dump;-dut;-dut_image"
  "cardstamp -save_i2c 0x50 0x20 0 -|"
  "cardstamp -save_i2c 0x50 0x20 0 8 -c|-cy"
  "cardstamp -write_i2c 0x50 0 4 8 -|"
  "cardstamp -write_i2c 0x50 0 4 8 8 -c|-cy"
)

failures=0
for case in "${cases[@]}"; do
  line=${case%%|*}
  expected=${case#*|}
  actual=$(candidates "$line")
  if [ "$actual" != "$expected" ]; then
    echo "'$line': expected '$expected', got '$actual'" >&2
    failures=$((failures + 1))
  fi
done
((failures == 0)) || exit 1
echo "completion of cardstamp: as expected ($complete)"
