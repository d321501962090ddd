#!/usr/bin/env bash
# What 4x multisampling costs: frame times of the game's lobby (after a one-second start-up
# screen) at 540x960 in an offscreen GL context (Mesa llvmpipe here) with 4 samples and with none,
# each beside the bare GL loop that redraws its last frame in the same window (so the bare loop
# carries the same sample count).
# Usage: bench/msaa_frame.sh BUILD [frames]
set -euo pipefail
build=$1
frames=${2:-400}
exe=$build/app/glowrun
[[ -x $exe ]] || { echo "msaa_frame: $exe is missing" >&2; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for samples in 0 4 0 4; do
  line=$(SDL_VIDEODRIVER=offscreen GLOW_LOG_LEVEL=error "$exe" --msaa "$samples" --fast-start --seed 1 --frames "$frames" \
    --vsync off --fps 0 --measure --data-dir "$data" 2>/dev/null | tail -n 1)
  echo "msaa $samples: $line"
done
