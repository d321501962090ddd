#!/usr/bin/env bash
# Screenshots of the base from the game camera at 540x960 (offscreen GL, no X server needed), into
# a folder: the arrival, the tutorial line, the first spot paid with coins in the air, its option
# panel, a date at the beach bar, the kayak, the fishing pier and the café, and the walk into the
# gate. Each is a frame of a base demo (the game scene entered as a won level enters it, the man
# walked by the bot's joystick hand); with a fixed step they are the same frames every time.
# Usage: tools/base_screenshots.sh BUILD OUTDIR
set -euo pipefail
build=$1
out=$2
exe=$build/app/glowrun
[[ -x $exe ]] || { echo "base_screenshots: $exe is missing" >&2; exit 1; }
mkdir -p "$out"
shot() {
  local name=$1 demo=$2 frame=$3 data
  data=$(mktemp -d)
  SDL_VIDEODRIVER=offscreen GLOW_LOG_LEVEL=error "$exe" --demo "$demo" --seed 1 --data-dir "$data" \
    --screenshot "$out/$name.png" --at-frame "$frame" >/dev/null 2>&1 || echo "base_screenshots: $name failed" >&2
  rm -rf "$data"
}
# name, demo, frame (the demos log their moments: GLOW_LOG_LEVEL=info ... | grep "base demo")
shots=(
  "base-arrive base 265"
  "base-tutorial base 330"
  "base-paying base 420"
  "base-option-panel base 540"
  "base-date-bar base 680"
  "base-gate base 1830"
  "base-date-kayak base-kayak 740"
  "base-date-fishing base-fishing 760"
  "base-date-cafe base-cafe 740"
)
for s in "${shots[@]}"; do
  # shellcheck disable=SC2086
  shot $s &
  while (($(jobs -rp | wc -l) >= 3)); do wait -n; done
done
wait
