#!/usr/bin/env bash
# Runs every fuzzer of a fuzz build for a bounded time each, seeded with the genuine files of
# its input kind, as many at once as there are processors: a fuzzer is one thread, so each
# still gets its whole time. Fails when a fuzzer finds a crash.
set -euo pipefail
build_dir=$(cd "${1:?usage: run-fuzzers.sh BUILD_DIR SECONDS}" && pwd)
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$build_dir/artifacts"

# One fuzzer's run, its output kept in its own log and shown whole once it is over, so the
# fuzzers running side by side do not mix their lines.
fuzz_one() {
  local fuzzer=$1 name work status=0
  name=$(basename "$fuzzer")
  work=$(mktemp -d)
  local corpus=()
  case "$name" in
    content_*) corpus=("$root/resources") ;;
    nrbf_* | profile_*) corpus=("$root/tests/fixtures/nrbf") ;;
  esac
  # A crashing input is kept in the build folder, named by the fuzzer that found it.
  (cd "$work" && "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build_dir/artifacts/$name-" "$work" "${corpus[@]}") \
    >"$build_dir/artifacts/$name.log" 2>&1 || status=$?
  rm -rf "$work"
  echo "fuzz: $name for ${seconds}s: $( ((status == 0)) && echo "no crash" || echo "FAILED ($status)")"
  cat "$build_dir/artifacts/$name.log"
  return "$status"
}
export -f fuzz_one
export build_dir seconds root

fuzzers=()
for fuzzer in "$build_dir"/fuzz/*_fuzz; do
  [[ -x "$fuzzer" ]] && fuzzers+=("$fuzzer")
done
if ((${#fuzzers[@]} == 0)); then
  echo "fuzz: no fuzzers were built"
  exit 0
fi
# xargs answers 123 when any one of them failed.
printf '%s\0' "${fuzzers[@]}" | xargs -0 -n 1 -P "$(nproc)" bash -c 'fuzz_one "$1"' _
