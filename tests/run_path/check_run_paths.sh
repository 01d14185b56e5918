#!/usr/bin/env bash
# No built program or library may have an empty or relative run-path entry:
# the dynamic loader takes such an entry from the directory the program is
# started in, so that a libc.so.6 or libstdc++.so.6 lying there would be
# loaded. $ORIGIN entries are relative to the file itself and are fine.
#
# check_run_paths.sh BIN_DIR
#   checks every ELF file in BIN_DIR;
# check_run_paths.sh --short-build SOURCE_DIR CMAKE_ARGUMENT...
#   first configures and builds the tool and its library in a short
#   directory below /tmp (CMake pads a short tree's run path with empty
#   entries to make room for the installed one), then checks its bin/.
set -euo pipefail

if [[ ${1:-} == --short-build ]]; then
  source_dir=$2
  shift 2
  tree=$(mktemp -d /tmp/rp.XXXX)
  trap 'rm -rf "$tree"' EXIT
  echo "+ a build in $tree"
  cmake -S "$source_dir" -B "$tree" -DBUILD_TESTING=OFF "$@" >"$tree.log" 2>&1 &&
    cmake --build "$tree" --target cardstamp kxdll >>"$tree.log" 2>&1 ||
    { cat "$tree.log"; rm -f "$tree.log"; exit 1; }
  rm -f "$tree.log"
  bin_dir=$tree/bin
else
  bin_dir=$1
fi

# The run-path entries of an ELF file, one a line, an empty entry as an empty
# line.
run_path_entries() {
  local path
  readelf -d "$1" | sed -n 's/.*Library r\(un\)\{0,1\}path: \[\(.*\)\]$/\2/p' |
    while IFS= read -r path; do
      path+=:
      while [[ -n $path ]]; do
        printf '%s\n' "${path%%:*}"
        path=${path#*:}
      done
    done
}

checked=0
failures=0
for file in "$bin_dir"/*; do
  [[ -f $file && $(head -c 4 "$file" | od -An -c | tr -d ' ') == 177ELF ]] || continue
  checked=$((checked + 1))
  bad=0
  while IFS= read -r entry; do
    # shellcheck disable=SC2016 # the literal $ORIGIN of the dynamic loader
    case $entry in
      /* | '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) ;;
      *) bad=$((bad + 1)) ;;
    esac
  done < <(run_path_entries "$file")
  if ((bad)); then
    echo "$file: $bad empty or relative run-path entries:" \
      "$(readelf -d "$file" | sed -n 's/.*Library r\(un\)\{0,1\}path: //p' | xargs -0)"
    failures=$((failures + 1))
  fi
done
((checked > 0)) || {
  echo "no ELF file in $bin_dir"
  exit 1
}
echo "$checked files in $bin_dir, $failures with an empty or relative run-path entry"
((failures == 0))
