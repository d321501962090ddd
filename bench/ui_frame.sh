#!/usr/bin/env bash
# Drawn frames (offscreen GL, Mesa llvmpipe, 540x960) of the game's lobby over the level against
# the same scene with the win panel open over it, each next to a bare GL loop of its last frame.
# Usage: bench/ui_frame.sh BUILD [frames]
set -euo pipefail
build=$1
frames=${2:-400}
exe=$build/app/glowrun
[[ -x $exe ]] || { echo "ui_frame: $exe is missing" >&2; exit 1; }
run() {
  local label=$1
  shift
  local data line
  data=$(mktemp -d)
  line=$(SDL_VIDEODRIVER=offscreen GLOW_LOG_LEVEL=error "$exe" "$@" --seed 1 --frames "$frames" --vsync off --fps 0 \
    --measure --data-dir "$data" 2>/dev/null | tail -n 2 | tr '\n' ' ')
  rm -rf "$data"
  echo "$label: $line"
}
run "lobby over the level" --demo ui-lobby
run "win panel over the level" --demo ui-win
