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
seed=9
source "$(dirname "$0")/window_session.sh"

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
expect_screenshots "$shots" 11
echo "window screens: $shots screenshots in $out/data/screenshots"
