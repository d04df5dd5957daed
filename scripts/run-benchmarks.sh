#!/usr/bin/env bash
# Runs every benchmark program of a build. The window benchmark needs a display: where there is
# none it runs on a virtual one (xvfb-run, Debian package xvfb).
set -euo pipefail
build_dir=${1:?usage: run-benchmarks.sh BUILD_DIR}
for bench in "$build_dir"/bench/*_bench; do
  [[ -x "$bench" ]] || continue
  echo "== $(basename "$bench")"
  if [[ $(basename "$bench") == window_* && -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]] &&
    command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 540x960x24" "$bench"
  elif [[ $(basename "$bench") == driver_turns_bench ]]; then
    # The headless turns a second with the run save on disk and with every file in memory.
    results=$(mktemp)
    "$bench" --benchmark_out="$results" --benchmark_out_format=json
    python3 - "$results" <<'PY'
import json, sys
for run in json.load(open(sys.argv[1]))["benchmarks"]:
    where = "in memory" if "in_memory:1" in run["name"] else "on disk"
    print(f"headless turns/s, files {where}: {run['turns/s']:.0f} of processor time, "
          f"{run['turns/s wall']:.0f} of wall time")
PY
    rm -f "$results"
  else
    "$bench"
  fi
done
