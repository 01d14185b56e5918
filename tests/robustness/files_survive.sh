#!/usr/bin/env bash
# Every file a run writes (the EEPROM files of the simulated board and the
# copies cypress.bin, dut.bin, the -dut_image file and the -save_i2c file)
# holds its old bytes or its new ones, whatever happens to the run:
#   - SIGKILL at every call of each system call that changes files,
#   - a full disk under the working directory (a small tmpfs; needs root),
#   - an I/O error when a copy is flushed;
# no temporary file outlives the next write of its file, and a copy that
# cannot be written keeps the old one and says so on standard error. A copy
# is made unnamed and named just before its rename, so only a kill at that
# rename leaves its temporary: as any run's at work, the next run leaves it.
#
# Usage: files_survive.sh PROGRAM EXAMPLES_DIR. Exits 77 (skipped) where
# strace cannot trace.
set -euo pipefail
program=$1
examples=$2

if ! command -v strace >/dev/null || ! strace -qq -o /dev/null true 2>/dev/null; then
  echo "skipped: strace cannot trace here"
  exit 77
fi

# LeakSanitizer cannot work under ptrace; the other sanitizers still do.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

top=$(mktemp -d)
trap 'umount "$top/disk" 2>/dev/null || true; rm -rf "$top"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# name | arguments | the files the run writes (relative to the run's folder)
scenarios=(
  "cypress|-cy cy.txt|work/cypress.bin board/cypress.eeprom"
  "dut|-dut dut.txt|work/dut.bin board/dut.eeprom"
  "image|-dut dut.txt -dut_image image.bin|work/image.bin"
  "save|-save_i2c 0x50 0x20|work/cardstamp_save_0x50.txt"
)

# A run's folder with the files as they are before it: each written file
# holds its old bytes.
prepare() {
  local dir=$1
  rm -rf "$dir"
  mkdir -p "$dir/work" "$dir/board/i2c"
  cp "$examples/cy.txt" "$dir/work/cy.txt"
  cp "$examples/dut_tagged.txt" "$dir/work/dut.txt"
  head -c 1024 /dev/zero | tr '\0' '\021' > "$dir/board/cypress.eeprom"
  head -c 1024 /dev/zero | tr '\0' '\042' > "$dir/board/dut.eeprom"
  for copy in cypress.bin dut.bin image.bin cardstamp_save_0x50.txt; do
    echo "the old $copy, longer than any new one: $(printf '%0300d' 0)" > "$dir/work/$copy"
  done
  seq 0 255 | awk '{ printf "%c", $1 }' > "$dir/board/i2c/50.bin"
}

run() {  # run DIR ARGUMENTS [strace options...]
  local dir=$1 arguments=$2
  shift 2
  # shellcheck disable=SC2086
  (cd "$dir/work" && printf 'y\ny\n' | KXDLL_BOARD="$dir/board" \
    strace -f -qq -o /dev/null "$@" "$program" $arguments >"$dir/stdout" 2>"$dir/stderr") \
    2>/dev/null  # the shell's own word on a killed run
}

temporaries() { find "$1" -name '.*.tmp' | sort; }

for scenario in "${scenarios[@]}"; do
  IFS='|' read -r name arguments written <<<"$scenario"
  old="$top/$name.old" new="$top/$name.new" dir="$top/$name"
  prepare "$old"
  prepare "$new"
  run "$new" "$arguments" -e trace=none || fail "$name: the undisturbed run failed"
  for file in $written; do
    cmp -s "$old/$file" "$new/$file" && fail "$name: $file is not written by the run"
  done

  runs=0
  for call in openat write pwrite64 fsync fchmod linkat close renameat unlinkat; do
    for ((n = 1; ; n++)); do
      prepare "$dir"
      status=0
      run "$dir" "$arguments" -e "trace=$call" -e "inject=$call:signal=KILL:when=$n" || status=$?
      runs=$((runs + 1))
      for file in $written; do
        cmp -s "$dir/$file" "$old/$file" || cmp -s "$dir/$file" "$new/$file" ||
          fail "$name: killed at $call #$n: $file is neither old nor new"
      done
      ((status == 137)) || break  # the run got past its last such call
      run "$dir" "$arguments" -e trace=none || fail "$name: the run after a kill failed"
      for file in $written; do
        cmp -s "$dir/$file" "$new/$file" || fail "$name: after a kill at $call #$n: $file is not new"
      done
      left=$(temporaries "$dir")
      if [ "$call" = renameat ]; then
        left=$(temporaries "$dir/board")
        (($(temporaries "$dir/work" | wc -l) <= 1)) ||
          fail "$name: a kill at rename #$n left more than one copy's temporary: $(temporaries "$dir/work")"
      fi
      [ -z "$left" ] ||
        fail "$name: after a kill at $call #$n a temporary file outlived the next write: $left"
    done
  done
  echo "checked: $name, killed at every file-changing call ($runs runs)"
done

# A copy that cannot be written keeps the old one and is named in the run's
# output; the copies whose failure the tool keeps off standard output
# (cypress.bin, dut.bin) also say why on standard error.
check_failed_copy() {  # check_failed_copy NAME DIR OUTPUT FILE REASON
  local name=$1 dir=$2 output=$3 file=$4 reason=$5
  cmp -s "$dir/work/$file" "$top/$name.old/work/$file" || fail "$name: the old $file was lost ($reason)"
  grep -qF "$file" "$output/stderr" "$output/stdout" || fail "$name: nothing names $file after: $reason"
  case $file in
    cypress.bin | dut.bin)
      grep -qxF "$file: cannot write: $reason" "$output/stderr" ||
        fail "$name: standard error lacks '$file: cannot write: $reason'" ;;
  esac
  [ -z "$(temporaries "$dir/work")" ] || fail "$name: a temporary file is left after: $reason"
}

arguments_of() { printf '%s\n' "${scenarios[@]}" | awk -F'|' -v n="$1" '$1 == n { print $2 }'; }
copies=("cypress|cypress.bin" "dut|dut.bin" "image|image.bin" "save|cardstamp_save_0x50.txt")

# An I/O error when the run's first file is flushed: the copy, which is saved
# before the board is written.
for copy in "${copies[@]}"; do
  IFS='|' read -r name file <<<"$copy"
  prepare "$top/$name"
  run "$top/$name" "$(arguments_of "$name")" -e trace=fsync -e inject=fsync:error=EIO:when=1 || true
  check_failed_copy "$name" "$top/$name" "$top/$name" "$file" "Input/output error"
done
echo "checked: an I/O error on each copy keeps the old one"

# A full disk under the working directory; the board and the run's output stay
# on the big one.
if [ "$(id -u)" -eq 0 ] && mkdir -p "$top/disk" &&
  mount -t tmpfs -o size=256k tmpfs "$top/disk" 2>/dev/null; then
  for copy in "${copies[@]}"; do
    IFS='|' read -r name file <<<"$copy"
    dir="$top/disk/$name"
    prepare "$dir"
    prepare "$top/$name.board"
    dd if=/dev/zero of="$top/disk/filler" bs=4k 2>/dev/null || true
    # shellcheck disable=SC2046
    (cd "$dir/work" && printf 'y\ny\n' | KXDLL_BOARD="$top/$name.board/board" "$program" \
      $(arguments_of "$name") >"$top/$name.board/stdout" 2>"$top/$name.board/stderr") || true
    check_failed_copy "$name" "$dir" "$top/$name.board" "$file" "No space left on device"
    rm -rf "$top/disk/filler" "$dir"
  done
  echo "checked: a full disk keeps every old copy"
else
  echo "skipped: a full disk needs root and a tmpfs mount"
fi

if ((failures)); then
  echo "$failures failed"
  exit 1
fi
echo "all passed"
