#!/usr/bin/env bash
# The base's frames. Headless (the man, his followers, the spots and physics, no drawing): wall
# time of a bot session that walks the base after every win, beside the game time it covered.
# Rendered: the base demo at 540x960 in an offscreen GL context (Mesa llvmpipe) under the base's
# camera, the man walked by the bot's hand from his arrival to the first spot, paying it with
# thrown coins and bringing its girl, against a bare GL loop that redraws the last frame (same
# triangles, same shaders, one draw call per object, no engine work), in one run; only the
# frames in the base are counted ("frames" in the line), and triangles_mean says how close the
# last frame is to their average. Usage: bench/base_frame.sh BUILD [frames, default 480]
set -euo pipefail
build=$1
frames=${2:-480}
exe=$build/app/glowrun
[[ -x $exe ]] || { echo "base_frame: $exe is missing" >&2; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
start=$(date +%s.%N)
summary=$(GLOW_LOG_LEVEL=error "$exe" --headless --bot --levels 3 --seed 1 --data-dir "$data" 2>/dev/null | tail -n 1)
end=$(date +%s.%N)
game=$(echo "$summary" | sed -n 's/.*"game_seconds": \([0-9.]*\).*/\1/p')
echo "headless, 3 levels with their bases: $(echo "$end - $start" | bc) s wall for $game game s ($summary)"
rm -rf "${data:?}"/*
line=$(SDL_VIDEODRIVER=offscreen GLOW_LOG_LEVEL=error "$exe" --demo base --seed 1 --frames "$frames" \
  --vsync off --fps 0 --measure --data-dir "$data" 2>/dev/null | tail -n 1)
echo "rendered base frames, unpaced: $line"
ratio=$(echo "$line" | sed -n 's/.*"ratio_mean": \([0-9.]*\).*/\1/p')
scene=$(echo "$line" | sed -n 's/.*"scene_ms": {"mean": \([0-9.]*\).*/\1/p')
bare=$(echo "$line" | sed -n 's/.*"bare_ms": {"mean": \([0-9.]*\).*/\1/p')
echo "rendered base frame: ${scene} ms mean; bare GL loop of the same triangles: ${bare} ms; ratio ${ratio}"
