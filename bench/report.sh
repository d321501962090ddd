#!/usr/bin/env bash
# One table of the figures that matter, each with its goal beside it: headless frames, drawn
# frames against the bare GL loop (every core and two), cold start, resident memory, level
# build and check, store latency and the bot's levels per second on one core. It reads what
# bench/run.sh wrote into DIR (GLOW_BENCH_OUT), running it first when no DIR is given, and runs
# the bot on one core itself. A figure whose benchmark did not run shows "n/a".
# Goals: a timed figure within 1.1x its bare baseline from the same run; the bot at 15 levels a
# second or more on one core (headless frames are held to the frame time that rate allows).
# Usage: bench/report.sh BUILD [DIR]
set -euo pipefail
build=$1
dir=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
exe=$build/app/glowrun
[[ -x $exe ]] || { echo "report: $exe is missing" >&2; exit 1; }
if [[ -z $dir ]]; then
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' EXIT
  GLOW_BENCH_OUT=$dir bash "$here/run.sh" "$build" >/dev/null || true
fi

# --- Readers ----------------------------------------------------------------------------------

# bm FILE NAME-REGEX FIELD: FIELD of the first benchmark (or aggregate) whose name matches.
bm() {
  [[ -f $1 ]] || return 0
  awk -v re="$2" -v field="\"$3\":" '
    $1 == "\"name\":" { name = $2; gsub(/[",]/, "", name) }
    $1 == field && name ~ re { v = $2; gsub(/,/, "", v); print v + 0; exit }' "$1"
}
# bm_ms FILE NAME-REGEX: the real time of the first matching benchmark, in milliseconds.
bm_ms() {
  [[ -f $1 ]] || return 0
  awk -v re="$2" '
    $1 == "\"name\":" { if (t != "" && u != "") exit; name = $2; gsub(/[",]/, "", name); t = ""; u = "" }
    name !~ re { next }
    $1 == "\"real_time\":" { t = $2; gsub(/,/, "", t) }
    $1 == "\"time_unit\":" { u = $2; gsub(/[",]/, "", u) }
    END { if (t != "" && u != "") printf "%g\n", t * (u == "ns" ? 1e-6 : u == "us" ? 1e-3 : u == "s" ? 1e3 : 1) }' "$1"
}
# first FILE LINE-PREFIX: the first line of FILE starting with LINE-PREFIX.
first() { [[ -f $1 ]] && grep -m1 -F -- "$2" "$1" || true; }
# json LINE KEY: a number after "KEY": {"mean": or after "KEY": in a line.
mean_of() { sed -n "s/.*\"$2\": {\"mean\": \([0-9.e+-]*\).*/\1/p" <<<"$1" | head -n1; }
number_after() { sed -n "s/.*$2 \([0-9.]*\).*/\1/p" <<<"$1" | head -n1; }

# --- The bot on one core ---------------------------------------------------------------------

levels=${GLOW_REPORT_BOT_LEVELS:-40}  # level runs of the pinned bot
pin=()
core_note="one core (taskset -c 0)"
if command -v taskset >/dev/null; then pin=(taskset -c 0); else core_note="every core (no taskset)"; fi
botdata=$(mktemp -d)
bot=$(GLOW_LOG_LEVEL=error "${pin[@]}" "$exe" --headless --bot --levels "$levels" --seed 1 --data-dir "$botdata" 2>/dev/null |
  tail -n 1 || true)
rm -rf "$botdata"
bot_rate=$(sed -n 's/.*"levels_per_second": \([0-9.]*\).*/\1/p' <<<"$bot")
game_s=$(sed -n 's/.*"game_seconds": \([0-9.]*\).*/\1/p' <<<"$bot")
# The frame time at which 15 levels a second is possible, from the frames a level takes.
budget_us=
[[ -n $game_s ]] && budget_us=$(awk -v g="$game_s" -v n="$levels" 'BEGIN { printf "%.1f", 1e6 / (15 * g * 60 / n) }')

# --- The rows ---------------------------------------------------------------------------------

rows=()
# shown VALUE UNIT: three significant figures or so, and the unit; "n/a" for nothing.
shown() {
  [[ -z $1 ]] && { echo n/a; return; }
  awk -v v="$1" -v u="$2" 'BEGIN { a = v < 0 ? -v : v; printf (a >= 100 ? "%.0f %s" : a >= 10 ? "%.1f %s" : "%.2f %s"), v, u }'
}
# row FIGURE MEASURED UNIT BASELINE GOAL-KIND GOAL
#   GOAL-KIND: ratio (MEASURED / BASELINE <= GOAL), max (MEASURED <= GOAL), min (MEASURED >= GOAL)
row() {
  local figure=$1 value=$2 unit=$3 base=$4 kind=$5 goal=$6 ratio="" goaltext="none set" verdict
  case $kind in
    ratio) goaltext="<= ${goal}x bare" ;;
    max) goaltext="<= $goal $unit" ;;
    min) goaltext=">= $goal $unit" ;;
  esac
  if [[ -n $base && -n $value ]]; then ratio=$(awk -v a="$value" -v b="$base" 'BEGIN { if (b > 0) printf "%.2fx", a / b }'); fi
  if [[ -z $value || ( $kind == ratio && -z $ratio ) || -z $goal ]]; then
    verdict=n/a
  else
    verdict=$(awk -v v="$value" -v b="${base:-0}" -v g="$goal" -v k="$kind" 'BEGIN {
      ok = (k == "ratio") ? (b > 0 && v / b <= g) : (k == "max") ? (v <= g) : (v >= g); print ok ? "met" : "MISSED" }')
  fi
  rows+=("$figure|$(shown "$value" "$unit")|$(shown "$base" "$unit")|${ratio:-}|$goaltext|$verdict")
}

# Headless frames.
row "headless frame of a run (level 6), median" "$(bm "$dir/bench_frame.json" 'BM_FrameOfARunningLevel/6' median_us)" us "" \
  max "$budget_us"
base_line=$(first "$dir/base_frame.txt" "headless, ")
base_us=
if [[ -n $base_line ]]; then
  wall=$(number_after "$base_line" "bases:")
  game=$(sed -n 's/.* wall for \([0-9.]*\) game s.*/\1/p' <<<"$base_line")
  [[ -n $wall && -n $game ]] && base_us=$(awk -v w="$wall" -v g="$game" 'BEGIN { if (g > 0) printf "%.1f", w * 1e6 / (g * 60) }')
fi
row "headless frame of runs with their bases, mean" "$base_us" us "" max "$budget_us"

# Drawn frames against the bare GL loop of the same triangles.
for cores in "all cores" "two cores"; do
  line=$(first "$dir/render_frame.txt" "$cores")
  line=$(grep -F "unpaced" <<<"$line" || true)
  row "drawn frame, render demo, $cores, mean" "$(mean_of "$line" scene_ms)" ms "$(mean_of "$line" bare_ms)" ratio 1.1
done
line=$(first "$dir/ui_frame.txt" "lobby over the level:")
row "drawn frame, lobby over the level, mean" "$(mean_of "$line" scene_ms)" ms "$(mean_of "$line" bare_ms)" ratio 1.1
line=$(first "$dir/base_frame.txt" "rendered base frame:")
row "drawn frame, the base, mean" "$(sed -n 's/.*frame: \([0-9.]*\) ms mean.*/\1/p' <<<"$line")" ms \
  "$(sed -n 's/.*same triangles: \([0-9.]*\) ms.*/\1/p' <<<"$line")" ratio 1.1

# Start and memory (medians of cold starts; the render demo in the same process is the floor).
line=$(first "$dir/startup.txt" "first start-up frame presented:")
row "cold start to the first frame" "$(sed -n 's/.*presented: \([0-9.]*\) ms.*/\1/p' <<<"$line")" ms \
  "$(sed -n 's/.*floor \([0-9.]*\) ms.*/\1/p' <<<"$line")" max 150
line=$(first "$dir/startup.txt" "built, waiting behind the bar:")
row "cold start to the game scene built, waiting" "$(sed -n 's/.*bar: \([0-9.]*\) ms.*/\1/p' <<<"$line")" ms "" "" ""
line=$(first "$dir/startup.txt" "longest start-up frame while")
row "longest start-up frame, the game scene built" "$(sed -n 's/.*bar: \([0-9.]*\) ms.*/\1/p' <<<"$line")" ms "" "" ""
line=$(first "$dir/startup.txt" "longest frame of the hand-over")
row "longest frame of the hand-over to the lobby" "$(sed -n 's/.*second): \([0-9.]*\) ms.*/\1/p' <<<"$line")" ms "" "" ""
line=$(first "$dir/startup.txt" "peak resident memory at the lobby:")
row "resident memory at the lobby, peak" "$(sed -n 's/.*lobby: \([0-9.]*\) MB.*/\1/p' <<<"$line")" MB \
  "$(sed -n 's/.*render demo \([0-9.]*\) MB.*/\1/p' <<<"$line")" max 120

# Levels: a build within one frame at 60 fps; the winnability check at most 1 ms.
row "level build (a drawn level's road), median" "$(bm_ms "$dir/bench_level.json" 'BM_LoadRoadDrawnLevel.*median')" ms "" max 16.7
check=
for f in "$dir"/bench_*.json; do
  [[ -f $f ]] || continue
  check=$(bm_ms "$f" '(LevelCheck|CheckLevel).*median')
  [[ -z $check ]] && check=$(bm_ms "$f" '(LevelCheck|CheckLevel|Winnab)')
  [[ -n $check ]] && break
done
row "level check (is it winnable), per level" "$check" ms "" max 1

# The store as the frame thread sees it.
row "store write, p99 (bursts per frame)" "$(bm "$dir/bench_storage.json" 'BM_SetIntBurstsPerFrame' p99_us)" us "" max 100
row "store write, worst (bursts per frame)" "$(bm "$dir/bench_storage.json" 'BM_SetIntBurstsPerFrame' max_us)" us "" max 1000
row "store read, median" "$(bm "$dir/bench_storage.json" 'BM_GetInt' median_us)" us "" max 5

# The bot.
row "bot levels per second, $core_note" "$bot_rate" "levels/s" "" min 15
all=$(first "$dir/bot_throughput.txt" '{"summary"')
row "bot levels per second, unpinned (200 levels)" "$(sed -n 's/.*"levels_per_second": \([0-9.]*\).*/\1/p' <<<"$all")" \
  "levels/s" "" min 15

# --- The table --------------------------------------------------------------------------------

echo
echo "Glow Run benchmark report ($(nproc) cores; baselines measured in the same run)"
{
  echo "figure|measured|bare baseline|ratio|goal|verdict"
  printf '%s\n' "${rows[@]}"
} | awk -F'|' '
  { for (i = 1; i <= NF; ++i) { cell[NR, i] = $i; if (length($i) > w[i]) w[i] = length($i) } n = NR; f = NF }
  END {
    for (r = 1; r <= n; ++r) {
      line = ""
      for (i = 1; i <= f; ++i) line = line sprintf("%-" w[i] "s", cell[r, i]) (i < f ? "  " : "")
      print line
      if (r == 1) { rule = ""; for (i = 1; i <= f; ++i) { s = sprintf("%" w[i] "s", ""); gsub(/ /, "-", s); rule = rule s (i < f ? "  " : "") } print rule }
    }
  }'
[[ -n $budget_us ]] && echo "(a headless frame of ${budget_us} us or less lets the bot play 15 levels a second: its levels took ${game_s} game s for $levels)"
exit 0
