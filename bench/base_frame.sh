#!/usr/bin/env bash
# The base's frames headless (the man, his followers, the spots and physics, no drawing): wall
# time of a bot session that walks the base after every win, beside the game time it covered.
# Usage: bench/base_frame.sh BUILD
set -euo pipefail
build=$1
exe=$build/app/glowrun
[[ -x $exe ]] || { echo "base_frame: $exe is missing" >&2; exit 1; }
data=$(mktemp -d)
start=$(date +%s.%N)
summary=$(GLOW_LOG_LEVEL=error "$exe" --headless --bot --levels 3 --seed 1 --data-dir "$data" 2>/dev/null | tail -n 1)
end=$(date +%s.%N)
rm -rf "$data"
frames=$(echo "$summary" | sed -n 's/.*"game_seconds": \([0-9.]*\).*/\1/p')
echo "headless, 3 levels with their bases: $(echo "$end - $start" | bc) s wall for $frames game s ($summary)"
