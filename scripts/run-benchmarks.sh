#!/usr/bin/env bash
# Runs every benchmark program of a build.
set -euo pipefail
build_dir=${1:?usage: run-benchmarks.sh BUILD_DIR}
for bench in "$build_dir"/bench/*_bench; do
  [[ -x "$bench" ]] || continue
  echo "== $(basename "$bench")"
  "$bench"
done
