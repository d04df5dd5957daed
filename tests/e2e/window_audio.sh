#!/usr/bin/env bash
# Plays a run in the real window under Xvfb with the music and the effects at full volume, the
# sound going to a file through SDL's disk driver instead of a sound card: the menu's buttons,
# the tutorial, walks and fights, giving up and the game-over screen. The checks are that the
# game made sound and that no sample of it reached full scale.
#
# Usage: window_audio.sh TORCHWARD_BINARY OUT_FOLDER     (exit 77: skipped, no Xvfb or xdotool)
set -euo pipefail
binary=$1
out=$2
seed=5
settings_json='{"musicVolume": 1, "effectsVolume": 1}'
export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE=$out/device.raw
source "$(dirname "$0")/window_session.sh"

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
key() { xdotool key --delay 40 "$@"; }

click 165 550             # English
sleep 0.6
click 270 560             # Play
sleep 1.2
for _ in $(seq 8); do     # the tutorial
  key Return
  sleep 0.35
done
for direction in Up Left Down Down Right Right Up Up Left; do
  key "$direction"
  sleep 1.2
done
key Escape                # give up
sleep 0.5
key Return
sleep 3.5
kill "$game"
wait "$game" 2>/dev/null || true

if grep -q "No sound" "$log"; then
  echo "the disk audio driver did not open"
  cat "$log"
  exit 1
fi
python3 - "$SDL_DISKAUDIOFILE" <<'PY'
import array, sys

samples = array.array("h")
with open(sys.argv[1], "rb") as recording:
    samples.frombytes(recording.read())
if sys.byteorder != "little":
    samples.byteswap()
peak = max((abs(s) for s in samples), default=0)
seconds = len(samples) / 2 / 44100
print(f"window audio: {seconds:.1f} s recorded, peak {peak} of 32767")
if seconds < 10:
    sys.exit("too little sound was recorded")
if peak < 32767 // 8:
    sys.exit("the game was all but silent")
if peak >= 32767:
    sys.exit("the sound reached full scale")
PY
