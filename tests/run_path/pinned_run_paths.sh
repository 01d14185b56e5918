#!/usr/bin/env bash
# The program's run path leads nowhere but to its own library: the build
# tree's program carries $ORIGIN alone, so that a copy of it with its
# libkxdll.so (in a folder others share, /tmp/x/) loads that library and
# nothing from the folders around it; the installed program carries only
# the path from its folder to the libkxdll.so installed with it, so that a
# copy of it finds no library beside itself.
#
# pinned_run_paths.sh BUILD_DIR
#   installs BUILD_DIR into a temporary prefix and checks both programs.
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

run_path() { readelf -d "$1" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]$/\1/p'; }

# The file the dynamic loader takes for libkxdll.so, or "not found".
loaded_library() {
  env -i PATH=/usr/bin:/bin ldd "$1" | awk '$1 ~ /^libkxdll\.so/ { print $3 == "not" ? "not found" : $3 }'
}

expect_run_path() {
  local program=$1 expected=$2 actual
  actual=$(run_path "$program")
  if [[ $actual == "$expected" ]]; then
    echo "checked: $program: RUNPATH $actual"
  else
    fail "$program: RUNPATH '$actual', expected '$expected'"
  fi
}

# shellcheck disable=SC2016 # the literal $ORIGIN of the dynamic loader
expect_run_path "$build/bin/cardstamp" '$ORIGIN'

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
library=$(cd "$tmp/prefix" && find . -name libkxdll.so | sed 's|^\./||')
[[ -n $library ]] || fail "cmake --install put no libkxdll.so in place"
expect_run_path "$tmp/prefix/bin/cardstamp" "\$ORIGIN/../$(dirname "$library")"

# A copy of the build tree's program with its library, in a folder of a
# shared one, where anyone could have put a library of theirs first.
# The planted one stands where the installed tree keeps it, beside the copy's folder.
planted=$tmp/pub/$(dirname "$library")
mkdir -p "$tmp/pub/cs" "$planted"
cp "$build/bin/cardstamp" "$build/bin/libkxdll.so" "$tmp/pub/cs/"
cp "$build/bin/libkxdll.so" "$planted/"
loaded=$(loaded_library "$tmp/pub/cs/cardstamp")
if [[ $loaded == "$tmp/pub/cs/libkxdll.so" ]]; then
  echo "checked: a copy of the build tree's program loads the library beside it"
else
  fail "a copy of the build tree's program loads '$loaded', not $tmp/pub/cs/libkxdll.so"
fi
tried=$(env -i PATH=/usr/bin:/bin KXDLL_BOARD="$tmp/board" LD_DEBUG=libs "$tmp/pub/cs/cardstamp" \
  -dump 2>&1 >/dev/null |
  sed -n 's/.*trying file=//p' | xargs -r realpath -m | grep -v "^$tmp/pub/cs/" |
  grep "^$tmp/" || true)
if [[ -z $tried ]]; then
  echo "checked: it looks for no library outside its own folder"
else
  fail "a copy of the build tree's program looks for libraries outside its folder: $tried"
fi

mkdir -p "$tmp/copy"
cp "$tmp/prefix/bin/cardstamp" "$build/bin/libkxdll.so" "$tmp/copy/"
loaded=$(loaded_library "$tmp/copy/cardstamp")
if [[ $loaded == "not found" ]]; then
  echo "checked: a copy of the installed program finds no library beside it"
else
  fail "a copy of the installed program loads '$loaded'"
fi

((failures == 0))
