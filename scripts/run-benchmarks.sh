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
  else
    "$bench"
  fi
done
