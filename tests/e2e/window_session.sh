# Sourced by the window tests: starts Xvfb on a display of its own and the game in a window
# on it, and gives the helpers the tests speak through. Needs `binary`, `out` and `seed` set;
# leaves `log`, `game` and `window` set, and everything started is stopped at exit.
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

# Xvfb writes its display's number once it listens.
Xvfb -displayfd 3 -screen 0 540x960x24 -nolisten tcp 3>"$out/display" 2>"$out/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
  [[ -s $out/display ]] && break
  sleep 0.05
done
export DISPLAY=":$(head -n1 "$out/display")"

# A player who has a display name already, so the first start's name panel stays away; the
# language is still to be chosen. With fresh_profile=1 the game starts on no profile at all.
if [[ ${fresh_profile:-0} != 1 ]]; then
  printf 'profile registeredPlayfabName true\n' >"$out/named.txt"
  "$binary" --headless --data-dir "$out/data" --script "$out/named.txt" >"$out/named.log" 2>&1
fi
# A test that sets `settings_json` starts the game with those settings.
if [[ -n ${settings_json:-} ]]; then
  mkdir -p "$out/data"
  printf '%s\n' "$settings_json" >"$out/data/settings.json"
fi

# The window leaks a little inside the X libraries at exit in sanitizer builds.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$binary" --data-dir "$out/data" --seed "$seed" --quit-after "${quit_after:-90}" >"$log" 2>&1 &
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

# The screenshots saved so far, checked against the count taken and for how many differ.
expect_screenshots() {
  local taken=$1 least_distinct=$2
  mapfile -t saved < <(ls "$out/data/screenshots"/*.png 2>/dev/null)
  if (( ${#saved[@]} != taken )); then
    echo "expected $taken screenshots, found ${#saved[@]}"
    cat "$log"
    exit 1
  fi
  local distinct
  distinct=$(md5sum "${saved[@]}" | awk '{print $1}' | sort -u | wc -l)
  if (( distinct < least_distinct )); then
    echo "the screens did not change: $distinct distinct shots"
    exit 1
  fi
}
