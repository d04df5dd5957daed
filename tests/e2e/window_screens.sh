#!/usr/bin/env bash
# Reaches every screen between runs in the real window under Xvfb with real X input (xdotool),
# once with the mouse and once with the keys: the menu, the hero selection, the bestiary, the
# daily rewards with a claim, the options, the finished runs and the leaderboards' place. Each
# stop saves a screenshot (F12) into OUT/data/screenshots for a person to look at; the checks
# here are that every stop was saved and that the screens differ.
#
# Usage: window_screens.sh TORCHWARD_BINARY OUT_FOLDER   (exit 77: skipped, no Xvfb or xdotool)
set -euo pipefail
binary=$1
out=$2
for program in Xvfb xdotool; do
  if ! command -v "$program" >/dev/null; then
    echo "skipped: $program is not installed"
    exit 77
  fi
done

rm -rf "$out"
mkdir -p "$out"
log=$out/game.log
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 540x960x24 -nolisten tcp 3>"$out/display" 2>"$out/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
  [[ -s $out/display ]] && break
  sleep 0.05
done
export DISPLAY=":$(head -n1 "$out/display")"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$binary" --data-dir "$out/data" --seed 9 --quit-after 90 >"$log" 2>&1 &
game=$!
pids+=("$game")

window=""
for _ in $(seq 200); do
  window=$(xdotool search --name '^Torchward$' 2>/dev/null | head -n1 || true)
  [[ -n $window ]] && break
  sleep 0.05
done
[[ -n $window ]] || { echo "the window never opened"; cat "$log"; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.5

shots=0
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep "${3:-0.9}"; }
key() { xdotool key --delay 60 "$@"; sleep 0.9; }
shot() { xdotool key F12; sleep 0.4; shots=$((shots + 1)); }

click 165 550             # English, on the fresh profile's language panel
shot                      # 1 the menu
# With the mouse.
click 135 694             # Heroes
shot                      # 2 the hero selection
click 506 350             # the next hero
shot                      # 3
click 398 928             # the bestiary
shot                      # 4 the bestiary's enemies
click 400 184             # its weapons
shot                      # 5
click 398 920             # back to the menu
click 164 890             # the daily rewards
shot                      # 6 the calendar
click 270 772             # claim the first day
shot                      # 7 the prize
key Escape                # close the prize ...
key Escape                # ... and the calendar
click 482 890             # the options
shot                      # 8
key Escape
click 270 890             # the finished runs
shot                      # 9
key Escape
click 376 890             # the leaderboards' place
shot                      # 10
key Escape
# With the keys: Tab moves the highlight, Enter presses, Escape goes back.
key Tab                   # from Play to the heroes
key Return
shot                      # 11 the hero selection, by keys
key Escape                # back to the menu
key Tab Tab               # the bestiary
key Return
shot                      # 12 the bestiary, by keys
key Escape
shot                      # 13 the menu again

kill "$game"
wait "$game" 2>/dev/null || true
mapfile -t saved < <(ls "$out/data/screenshots"/*.png 2>/dev/null)
if (( ${#saved[@]} != shots )); then
  echo "expected $shots screenshots, found ${#saved[@]}"
  cat "$log"
  exit 1
fi
distinct=$(md5sum "${saved[@]}" | awk '{print $1}' | sort -u | wc -l)
(( distinct >= 11 )) || { echo "the screens did not change: $distinct distinct shots"; exit 1; }
echo "window screens: $shots screenshots in $out/data/screenshots"
