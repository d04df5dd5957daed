#!/usr/bin/env bash
# Runs clang-tidy 14 with the root .clang-tidy over the game's own sources (src/ and app/, not
# the tests) listed in BUILD_DIR/compile_commands.json, on every core. Configures nothing: the
# build folder must already be configured. Prints each finding once and a one-line summary;
# exits non-zero on any finding, since the configuration makes every warning an error. A unit
# found clean before and unchanged since (scripts/tidy_cache.py) is not checked again.
set -euo pipefail
build_dir=$(cd "${1:?usage: run-clang-tidy.sh BUILD_DIR}" && pwd)
database="$build_dir/compile_commands.json"
if [[ ! -f "$database" ]]; then
  echo "tidy: $database is missing; configure the build folder first" >&2
  exit 2
fi

# The compile commands name files under the source folder CMake was given, so match on that.
root=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build_dir/CMakeCache.txt" 2>/dev/null || true)
[[ -n "$root" ]] || root=$(cd "$(dirname "$0")/.." && pwd)
root_pattern=$(printf '%s' "$root" | sed 's/[][\.*^$?+(){}|/]/\\&/g')
sources="^$root_pattern/(src|app)/"
units=$(grep -cE "\"file\": \"$root_pattern/(src|app)/" "$database" || true)

log=$(mktemp)
keys=$(mktemp)
trap 'rm -f "$log" "$keys"' EXIT
start=$SECONDS
status=0
# Only the units whose preprocessed text, flags or configuration changed since a clean check.
mapfile -t stale < <(python3 "$(dirname "$0")/tidy_cache.py" stale "$build_dir" "$sources" "$keys")
if ((${#stale[@]} > 0)); then
  mapfile -t patterns < <(printf '%s\n' "${stale[@]}" | python3 -c \
    'import re, sys; [print("^" + re.escape(line.rstrip("\n")) + "$") for line in sys.stdin]')
  # GCC-only warning flags of the compile commands mean nothing to clang.
  run-clang-tidy-14 -clang-tidy-binary clang-tidy-14 -p "$build_dir" -j "$(nproc)" -quiet \
    -extra-arg=-Wno-unknown-warning-option "${patterns[@]}" >"$log" 2>&1 || status=$?
fi
elapsed=$((SECONDS - start))

# run-clang-tidy-14 always asks for colour; the log is read as plain text.
sed -i 's/\x1b\[[0-9;]*m//g' "$log"

# A header's finding comes once from every unit that includes it: print each one once, with
# the lines under it (source excerpt, notes), and leave out the invocations and tallies.
findings=$(awk '
  /^[^ ].*:[0-9]+:[0-9]+: (warning|error): / { key = $0; fresh = !(key in seen); seen[key] = 1
                                              if (fresh) { count++; print } ; next }
  /^(clang-tidy|Error while processing|[0-9]+ (warning|error)s? generated|Suppressed [0-9]+)/ {
    fresh = 0; next }
  fresh { print }
  END { print count + 0 > "/dev/stderr" }
' "$log" 2>"$log.count")
count=$(cat "$log.count")
rm -f "$log.count"
[[ -z "$findings" ]] || printf '%s\n' "$findings"

if [[ "$count" -gt 0 ]]; then
  files=$(printf '%s\n' "$findings" | sed -nE 's/^([^ ][^:]*):[0-9]+:[0-9]+: (warning|error): .*/\1/p' |
    sort -u | wc -l)
  plural=s
  [[ "$count" -ne 1 ]] || plural=
  echo "tidy: $count finding$plural in $files file(s) (${#stale[@]} of $units units checked in ${elapsed}s)"
  exit 1
elif [[ $status -ne 0 ]]; then
  # clang-tidy failed without a diagnostic (a crash, a bad configuration): show why.
  cat "$log"
  echo "tidy: clang-tidy failed with no finding to show ($units units, ${elapsed}s)"
  exit 1
fi
python3 "$(dirname "$0")/tidy_cache.py" mark "$keys"
echo "tidy: no findings in $units units (${#stale[@]} checked, the others unchanged since a clean check; ${elapsed}s)"
