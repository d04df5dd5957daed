#!/usr/bin/env bash
# Runs every fuzzer of a fuzz build for a bounded time each, starting from its seed corpus
# (fuzz/corpus/<name>/) when there is one. Fails when a fuzzer finds a crash.
set -euo pipefail
build_dir=${1:?usage: run-fuzzers.sh BUILD_DIR SECONDS}
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
found=0
for fuzzer in "$build_dir"/fuzz/*_fuzz; do
  [[ -x "$fuzzer" ]] || continue
  found=1
  name=$(basename "$fuzzer")
  work=$(mktemp -d)
  corpus=()
  [[ -d "$root/fuzz/corpus/$name" ]] && corpus=("$root/fuzz/corpus/$name")
  echo "fuzz: $name for ${seconds}s"
  (cd "$work" && "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 "$work" "${corpus[@]}")
  rm -rf "$work"
done
[[ $found == 1 ]] || echo "fuzz: no fuzzers were built"
