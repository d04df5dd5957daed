#!/usr/bin/env bash
# Runs every fuzzer of a fuzz build for a bounded time each, seeded with the genuine files of
# its input kind. Fails when a fuzzer finds a crash.
set -euo pipefail
build_dir=$(cd "${1:?usage: run-fuzzers.sh BUILD_DIR SECONDS}" && pwd)
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
found=0
for fuzzer in "$build_dir"/fuzz/*_fuzz; do
  [[ -x "$fuzzer" ]] || continue
  found=1
  name=$(basename "$fuzzer")
  work=$(mktemp -d)
  case "$name" in
    content_*) corpus=("$root/resources") ;;
    nrbf_* | profile_*) corpus=("$root/tests/fixtures/nrbf") ;;
    *) corpus=() ;;
  esac
  echo "fuzz: $name for ${seconds}s"
  # A crashing input is kept in the build folder, named by the fuzzer that found it.
  mkdir -p "$build_dir/artifacts"
  (cd "$work" && "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build_dir/artifacts/$name-" "$work" "${corpus[@]}")
  rm -rf "$work"
done
[[ $found == 1 ]] || echo "fuzz: no fuzzers were built"
