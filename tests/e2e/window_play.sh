#!/usr/bin/env bash
# Plays a run in the real window under Xvfb with real X input (xdotool): the language choice of
# a fresh profile, the menu's Play, the tutorial with the keyboard, walks with mouse clicks and with the arrow keys, giving up with
# Escape and Enter, the game-over screen, and the way back to the menu. Each step saves a
# screenshot (F12) into OUT/screenshots for a person to look at; the checks here are that the
# game took each step and that the screens differ.
#
# Usage: window_play.sh TORCHWARD_BINARY OUT_FOLDER     (exit 77: skipped, no Xvfb or xdotool)
set -euo pipefail
binary=$1
out=$2
seed=5
source "$(dirname "$0")/window_session.sh"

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
for _ in $(seq 14); do    # the tutorial: Enter presses the dialogue's continue control (a
                          # sentence still typing takes one press to show whole)
  key Return
  sleep 0.35
done
shot                      # the run's first board
# Walks with the mouse: the cards beside the hero, each followed by the turn's own time. The
# first board has a weapon on the left, a potion on the right and a chest below.
click 442 470             # the potion: the hero walks right, the weapon follows behind it
sleep 1.6
click 270 470             # the weapon, now beside the hero: the swap is asked ...
sleep 0.8
click 160 710             # ... and the weapon left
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
key Tab Return            # "Play on" is highlighted first: Tab to "End run"
sleep 3
expect_log "Me muero" 1
shot                      # the game-over screen
click 270 872             # GoToMenu
sleep 1.2
shot                      # the menu again
expect_log "Screenshot saved" 7

kill "$game"
wait "$game" 2>/dev/null || true
expect_screenshots 7 6
echo "window play: 7 screenshots in $out/data/screenshots"
