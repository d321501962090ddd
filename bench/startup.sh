#!/usr/bin/env bash
# Cold start of the game in an offscreen GL context (Mesa llvmpipe): wall time from exec to the
# first start-up frame presented, to the game scene built and waiting behind the loading bar,
# and to the lobby, with the peak resident memory once the lobby has drawn for a second; and the
# longest frames on the way: while the game scene is built behind the bar, and in the lobby's
# first second (the hand-over). The render demo's first frame (the same process and window, a
# small scene) is the floor beside it.
# Goals: first frame at most 150 ms, lobby peak at most 120 MB. Usage: bench/startup.sh BUILD [runs]
set -euo pipefail
build=$1
runs=${2:-5}
exe=$build/app/glowrun
[[ -x $exe ]] || { echo "startup: $exe is missing" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One cold start; prints "first waiting lobby peak_kb splash_frame handover_frame" (-1 where a
# demo has none).
one() {
  local data log
  data=$(mktemp -d "$work/data-XXXX")
  log=$data.log
  : >"$log"
  GLOW_MILESTONES=1 GLOW_LOG_LEVEL=error SDL_VIDEODRIVER=offscreen GLOW_EXEC_NS=$(date +%s%N) \
    "$exe" "$@" --vsync off --data-dir "$data" >/dev/null 2>"$log" &
  local pid=$! waited=0
  local until=lobby
  [[ " $* " == *" --demo "* ]] && until=first_frame
  while ! grep -q "^milestone $until " "$log" && kill -0 "$pid" 2>/dev/null && ((waited < 600)); do
    sleep 0.05
    waited=$((waited + 1))
  done
  [[ $until == lobby ]] && sleep 1  # the lobby draws for a second before the memory is read
  local peak
  peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo -1)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  local first waiting lobby splash handover
  first=$(awk '$2 == "first_frame" {print $3}' "$log")
  waiting=$(awk '$2 == "master_scene_waiting" {print $3}' "$log")
  lobby=$(awk '$2 == "lobby" {print $3}' "$log")
  # Frame lines are "frame MS AT": the longest after the first one until the lobby, and in the
  # second that follows it.
  splash=$(awk -v f="${first:-0}" -v l="${lobby:-1e9}" '$1 == "frame" && $3 > f + 0.05 && $3 <= l && $2 > m {m = $2} END {print m + 0}' "$log")
  handover=$(awk -v l="${lobby:-1e9}" '$1 == "frame" && $3 > l && $3 <= l + 1000 && $2 > m {m = $2} END {print m + 0}' "$log")
  echo "${first:--1} ${waiting:--1} ${lobby:--1} ${peak:--1} ${splash:--1} ${handover:--1}"
  rm -rf "$data" "$log"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

game=$work/game floor=$work/floor
: >"$game"
: >"$floor"
for ((i = 0; i < runs; ++i)); do
  one --fast-start >>"$game"
  one --demo render --frames 1000 >>"$floor"
done
col() { awk -v c="$2" '{print $c}' "$1" | median; }
printf 'startup (%d cold starts each, medians, %d cores):\n' "$runs" "$(nproc)"
printf '  exec to first start-up frame presented: %s ms (goal <= 150; render demo floor %s ms)\n' \
  "$(col "$game" 1)" "$(col "$floor" 1)"
printf '  exec to "MasterScene" built, waiting behind the bar: %s ms\n' "$(col "$game" 2)"
printf '  exec to the lobby (--fast-start: a 1 s bar): %s ms\n' "$(col "$game" 3)"
printf '  longest start-up frame while the game scene is built behind the bar: %s ms\n' "$(col "$game" 5)"
printf '  longest frame of the hand-over (the lobby'"'"'s first second): %s ms\n' "$(col "$game" 6)"
printf '  peak resident memory at the lobby: %s MB (goal <= 120; render demo %s MB)\n' \
  "$(awk '{printf "%.1f\n", $4 / 1024}' "$game" | median)" "$(awk '{printf "%.1f\n", $4 / 1024}' "$floor" | median)"
