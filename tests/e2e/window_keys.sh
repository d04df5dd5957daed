#!/usr/bin/env bash
# Plays a whole game in the real window under Xvfb with the keys alone (xdotool key and type, the
# mouse never moves), from a fresh profile: the language choice, the display name typed into its
# panel, the tutorial, a run walked with the arrows until the ability is ready, the ability
# opened and used with the keys, giving up (Escape then Enter plays on; Escape, Tab, Enter ends
# the run), the game-over screen, back to the menu, and the hero selection, the bestiary, the
# options (the music turned down) and the calendar (a prize claimed) visited by keys. Each stop
# saves a screenshot (F12) into OUT/data/screenshots for a person to look at. The checks read
# what the game wrote: the saved run after every turn, the log, the profile, the finished runs,
# the calendar's claims, the settings and the backend's store.
#
# Usage: window_keys.sh TORCHWARD_BINARY OUT_FOLDER
set -euo pipefail
binary=$1
out=$2
# The project's dependencies bring both: missing, the test fails rather than skip.
for program in Xvfb xdotool; do
  command -v "$program" >/dev/null || { echo "$program is missing: run scripts/install-deps.sh"; exit 1; }
done
seed=3
fresh_profile=1
quit_after=240
source "$(dirname "$0")/window_session.sh"
data=$out/data
run=$data/run.json

shots=0
key() { xdotool key --delay 60 "$@"; sleep "${pause:-0.7}"; }
shot() { xdotool key F12; sleep 0.4; shots=$((shots + 1)); }
fail() {
  echo "$1"
  cat "$log"
  exit 1
}
expect_log() {
  local count
  count=$(grep -c -- "$1" "$log" || true)
  (( count >= $2 )) || fail "expected $2 log lines with '$1', found $count"
}
# A member of the run saved at the end of the last turn; -1 while none is saved.
saved() {
  python3 - "$run" "$1" <<'PY'
import json, sys
try:
    with open(sys.argv[1]) as f:
        print(json.load(f)[sys.argv[2]])
except (OSError, ValueError, KeyError):
    print(-1)
PY
}
# Waits until the saved run's member reads `value`; fails after `seconds`.
wait_saved() {
  local member=$1 value=$2 seconds=$3
  for _ in $(seq $((seconds * 10))); do
    [[ $(saved "$member") == "$value" ]] && return 0
    sleep 0.1
  done
  return 1
}
# The arrow key of the safest card next to the hero on the saved board.
safest_step() { python3 "$(dirname "$0")/safest_step.py" "$run"; }
deaths() { grep -c "Me muero" "$log" || true; }

# Waits until the log holds `count` lines with `text`; fails after `seconds`.
wait_log() {
  local text=$1 count=$2 seconds=$3
  for _ in $(seq $((seconds * 10))); do
    (( $(grep -c -- "$text" "$log" || true) >= count )) && return 0
    sleep 0.1
  done
  fail "no $count log lines with '$text' after $seconds seconds"
}

sleep 1
shot                          # 1 the language choice, the highlight on English
key Return                    # English
wait_log "No Ancestor" 1 20   # signed in: the name panel is up
sleep 0.5
shot                          # 2 the display-name panel, its entry highlighted
xdotool type --delay 80 "Keysonly"
sleep 0.3
key Return                    # the typing ends, the highlight moves on to the check
shot                          # 3 the name typed, "Check" highlighted
key Return                    # the name is checked and accepted: the tutorial's run opens
sleep 2
shot                          # 4 the tutorial
for _ in $(seq 16); do        # its sentences, two Enters each: the first shows it whole;
  key Return                  # once it is over, Enter on the board does nothing until the
done                          # ability is ready
shot                          # 5 the board

# Walks with the arrows until the ability is ready, each turn read back from the saved run. A
# hero who dies first is played again from the menu, by keys too.
turns=0
died=0
step=Up                       # no run is saved before a run's first turn
for _ in $(seq 80); do
  [[ $(saved couldDownHability) == 0 ]] && break
  key "$step"
  if ! wait_saved turns $((turns + 1)) 4 && (( $(deaths) == died )); then
    key Return                # a weapon's question: take it
    wait_saved turns $((turns + 1)) 8 || (( $(deaths) > died )) ||
      fail "the turn $((turns + 1)) never ended"
  fi
  if (( $(deaths) > died )); then
    died=$(deaths)
    (( died < 4 )) || fail "the hero died $died times before the ability was ready"
    echo "the hero died on turn $((turns + 1)); a new run from the menu"
    sleep 3
    key Escape                # the game-over screen's way back to the menu
    sleep 0.5
    key Return                # Play
    sleep 1
    turns=0
    step=Up
    continue
  fi
  turns=$((turns + 1))
  read -r step kind name health weapon < <(safest_step)
  echo "turn $turns: $(saved couldDownHability) walks to the ability; health $health, weapon" \
    "$weapon; next $step to $kind $name"
done
shot                          # 6 the ability ready
key Return                    # the ability panel ...
shot                          # 7 ... with "Use" highlighted
key Return
wait_saved couldDownHability 10 5 || fail "the ability was not used"

key Escape                    # giving up?
shot                          # 8 the question, "Play on" highlighted
key Return                    # plays on
sleep 1
(( $(deaths) == died )) || fail "Escape then Enter ended the run"
key Escape
key Tab                       # "End run"
shot                          # 9
key Return
sleep 3
expect_log "Me muero" $((died + 1))
shot                          # 10 the game-over screen, its first control highlighted
key Escape                    # the way back to the menu
sleep 1
shot                          # 11 the menu, "Play" highlighted
key Tab Return                # the hero selection
shot                          # 12
key Escape
key Tab Tab Return            # the bestiary
shot                          # 13
key Escape
key Left Return               # from "Play" back round to the options
shot                          # 14
key Return                    # the music a step quieter
key Escape                    # the menu keeps the highlight on the options
key Left Left Left Return     # the calendar
shot                          # 15
key Return                    # the first day's prize claimed: the claim is highlighted
shot                          # 16 the prize
key Return                    # its close
key Escape
shot                          # 17 the menu again
expect_log "Screenshot saved" "$shots"

kill "$game"
wait "$game" 2>/dev/null || true
expect_screenshots "$shots" 15

# What the game kept: the language, the name, the tutorial read, the runs and the one given up,
# their coins and the calendar's first prize in the wallet, the quieter music.
profile=$("$binary" --headless --data-dir "$data" --print-profile 2>/dev/null)
if ! python3 - "$profile" "$data" "$turns" "$((died + 1))" <<'PY'
import json, sys
profile = json.loads(sys.argv[1])
def read(name):
    with open(f"{sys.argv[2]}/{name}") as f:
        return json.load(f)
for member, value in (("language", 1), ("registeredPlayfabName", True), ("tutorialDone", True)):
    if profile.get(member) != value:
        sys.exit(f"profile {member} is {profile.get(member)!r}, not {value!r}")
runs = read("history.json")["runs"]
if len(runs) != int(sys.argv[4]):
    sys.exit(f"{len(runs)} finished runs, not {sys.argv[4]}")
given_up = [run for run in runs if run["killedBy"] == "gave up"]
if len(given_up) != 1 or given_up[0]["turns"] < int(sys.argv[3]):
    sys.exit(f"the finished runs read {runs}")
banked = sum(run["coins"] for run in runs)
if profile["coins"] != banked + 100:
    sys.exit(f"{profile['coins']} coins, not the runs' {banked} and the prize's 100")
if read("prefs.json").get("LastReward") != 1:
    sys.exit("the calendar's first day was not claimed")
if read("settings.json")["musicVolume"] >= 1:
    sys.exit("the music volume never moved")
PY
then
  fail "the game did not keep the keys' play"
fi
grep -aq "Keysonly" "$data"/backend.sqlite* || fail "the backend never heard the typed name"
echo "window keys: $shots screenshots in $data/screenshots"
