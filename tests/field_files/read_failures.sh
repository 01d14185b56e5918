#!/usr/bin/env bash
# Field files that fail in ways an end-to-end case cannot set up say why:
#   - a file the user may not read (needs root, to run the tool as uid 4242
#     on a file of root's with mode 0600);
#   - a read that fails after the start of the file (strace injects EIO into
#     the field file's second read), which names the line it stopped at.
# Usage: read_failures.sh PROGRAM LIBRARY. Exits 77 (skipped) when neither
# can be shown here.
set -euo pipefail
program=$1
library=$2

top=$(mktemp -d)
chmod 755 "$top"  # for uid 4242
trap 'rm -rf "$top"' EXIT
failures=0
shown=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# expect WHAT EXPECTED_STATUS EXPECTED_STDERR ACTUAL_STATUS ACTUAL_STDERR_FILE
expect() {
  local what=$1 status=$2 stderr=$3 actual_status=$4 actual_stderr
  actual_stderr=$(cat "$5")
  [ "$actual_status" = "$status" ] || fail "$what: exit status $actual_status, expected $status"
  [ "$actual_stderr" = "$stderr" ] ||
    fail "$what: standard error differs"$'\n'"expected:"$'\n'"$stderr"$'\n'"got:"$'\n'"$actual_stderr"
}

if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  # The tool and its library where uid 4242 may run them, whatever the
  # permissions of the build tree; LD_LIBRARY_PATH finds the library.
  mkdir -m 755 "$top/bin" "$top/work"
  cp "$program" "$library" "$top/bin/"
  mkdir -m 755 "$top/board" && chown 4242:4242 "$top/board"
  printf 'vid=1\npid=2\n' > "$top/work/cy.txt" && chmod 600 "$top/work/cy.txt"
  status=0
  (cd "$top/work" && env -i PATH="$PATH" LD_LIBRARY_PATH="$top/bin" KXDLL_BOARD="$top/board" \
    HOME="$top/board" ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} \
    setpriv --reuid=4242 --regid=4242 --clear-groups "$top/bin/$(basename "$program")" -cy cy.txt \
    </dev/null >"$top/stdout" 2>"$top/stderr") || status=$?
  expect "unreadable as uid 4242" 255 "cy.txt: cannot open: Permission denied
Error opening:cy.txt
Error programming Cypress" "$status" "$top/stderr"
  shown=$((shown + 1))
else
  echo "not shown: a file the user may not read (needs root and setpriv)"
fi

if command -v strace >/dev/null && strace -qq -o /dev/null true 2>/dev/null; then
  mkdir -p "$top/eio/board"
  # Comment lines longer than any one read of the file, then the fields.
  for i in $(seq 400); do printf '#%062d\n' "$i"; done > "$top/eio/cy.txt"
  printf 'vid=1\npid=2\n' >> "$top/eio/cy.txt"
  status=0
  # LeakSanitizer cannot work under ptrace.
  (cd "$top/eio" && KXDLL_BOARD="$top/eio/board" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    strace -qq -o /dev/null -P "$top/eio/cy.txt" -e trace=read -e inject=read:error=EIO:when=2 \
    "$program" -cy cy.txt </dev/null >"$top/stdout" 2>"$top/stderr") || status=$?
  line=$(sed -n 's/^Line \([0-9]*\): cy.txt: cannot read: Input\/output error$/\1/p' "$top/stderr")
  if [ -n "$line" ] && [ "$line" -gt 1 ] && [ "$line" -le 400 ]; then
    expect "read fails at line $line" 255 "Line $line: cy.txt: cannot read: Input/output error
Error programming Cypress" "$status" "$top/stderr"
  else
    fail "a read failing after the start: no line number in: $(cat "$top/stderr")"
  fi
  shown=$((shown + 1))
else
  echo "not shown: a read that fails later (strace cannot trace here)"
fi

if [ "$shown" = 0 ]; then
  echo "skipped: nothing could be shown here"
  exit 77
fi
if [ "$failures" != 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "$shown shown, all passed"
