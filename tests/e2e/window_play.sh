#!/usr/bin/env bash
# Plays a run in the real window under Xvfb with real X input (xdotool): the language choice of a
# fresh profile, the menu's Play, the
# tutorial with the keyboard, walks with mouse clicks and with the arrow keys, giving up with
# Escape and Enter, the game-over screen, and the way back to the menu. Each step saves a
# screenshot (F12) into OUT/screenshots for a person to look at; the checks here are that the
# game took each step and that the screens differ.
#
# Usage: window_play.sh TORCHWARD_BINARY OUT_FOLDER     (exit 77: skipped, no Xvfb or xdotool)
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

# A display of our own: Xvfb writes its number once it listens.
Xvfb -displayfd 3 -screen 0 540x960x24 -nolisten tcp 3>"$out/display" 2>"$out/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
  [[ -s $out/display ]] && break
  sleep 0.05
done
export DISPLAY=":$(head -n1 "$out/display")"

# The window leaks a little inside the X libraries at exit in sanitizer builds.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$binary" --data-dir "$out/data" --seed 5 --quit-after 60 >"$log" 2>&1 &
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

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
key() { xdotool key --delay 40 "$@"; }
shot() { key F12; sleep 0.4; }
expect_log() {
  local count
  count=$(grep -c -- "$1" "$log" || true)
  if (( count < $2 )); then
    echo "expected $2 log lines with '$1', found $count"
    cat "$log"
    exit 1
  fi
}

shot                      # the menu, with the language choice of a fresh profile
click 165 550             # English
sleep 0.6
shot                      # the menu
click 270 560             # Play
sleep 1.2
for _ in $(seq 8); do     # the tutorial: Enter presses the dialogue's continue control
  key Return
  sleep 0.35
done
shot                      # the run's first board
# Walks with the mouse: the cards beside the hero, each followed by the turn's own time.
click 442 510
sleep 1.6
click 98 510
sleep 1.6
# ... and with the arrow keys.
for direction in Up Down Left Right; do
  key "$direction"
  sleep 1.6
done
shot                      # the board after the moves
key Escape                # give up ...
sleep 0.5
shot                      # ... the question
key Return                # "End run" is the first control
sleep 3
expect_log "Me muero" 1
shot                      # the game-over screen
click 270 872             # GoToMenu
sleep 1.2
shot                      # the menu again
expect_log "Screenshot saved" 7

kill "$game"
wait "$game" 2>/dev/null || true
mapfile -t shots < <(ls "$out/data/screenshots"/*.png)
(( ${#shots[@]} == 7 )) || { echo "expected 7 screenshots, found ${#shots[@]}"; exit 1; }
distinct=$(md5sum "${shots[@]}" | awk '{print $1}' | sort -u | wc -l)
(( distinct >= 6 )) || { echo "the screens did not change: $distinct distinct shots"; exit 1; }
echo "window play: 7 screenshots in $out/data/screenshots"
