#!/usr/bin/env bash
# The bot's throughput as a whole process: glowrun --headless --bot plays LEVELS level runs
# (default 200) from level 1 with seed 1 in a fresh save and prints its summary line (win
# rate, levels per second of wall time). A stuck level fails the script.
# Usage: bench/bot_throughput.sh BUILD [levels]
set -euo pipefail
build=$1
levels=${2:-200}
exe=$build/app/glowrun
[[ -x $exe ]] || { echo "bot_throughput: $exe is missing" >&2; exit 1; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
GLOW_LOG_LEVEL=error "$exe" --headless --bot --levels "$levels" --seed 1 >"$out" 2>/dev/null || status=$?
grep -c '"result": "win"' "$out" | sed 's/^/won: /'
grep -c '"result": "lose"' "$out" | sed 's/^/lost: /'
grep '"result": "stuck"' "$out" || true
tail -n 1 "$out"
exit $status
