#!/usr/bin/env bash
# Screenshots of every panel of the interface at 540x960, and of the lobby, the HUD and the win
# panel at 960x540 and 768x1024, into a folder (offscreen GL, no X server needed).
# Usage: tools/ui_screenshots.sh BUILD OUTDIR
set -euo pipefail
build=$1
out=$2
exe=$build/app/glowrun
mkdir -p "$out"
shot() {
  local name=$1 frame=$2
  shift 2
  local data
  data=$(mktemp -d)
  SDL_VIDEODRIVER=offscreen GLOW_LOG_LEVEL=error "$exe" --data-dir "$data" --screenshot "$out/$name.png" --at-frame "$frame" "$@" \
    >/dev/null 2>&1 || echo "ui_screenshots: $name failed" >&2
  rm -rf "$data"
}
# The game opens on its start-up screen: --fast-start lets the game scene in after 1 s.
for size in 540x960 960x540 768x1024; do
  shot "lobby-$size" 150 --window "$size" --fast-start
  shot "hud-$size" 600 --window "$size" --fast-start --bot --seed 1
  shot "win-$size" 90 --window "$size" --demo ui-win
done
for panel in coins revive reward gift gift-full hint offline notice album album-uncovered album-won; do
  frame=90
  [[ $panel == gift-full ]] && frame=300
  [[ $panel == coins ]] && frame=50
  [[ $panel == notice ]] && frame=40
  shot "$panel-540x960" "$frame" --demo "ui-$panel"
done
