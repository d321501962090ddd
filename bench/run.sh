#!/usr/bin/env bash
# Runs every benchmark of a build folder and prints its figures: the Google Benchmark programs
# bench_*, then the whole-process scripts bench/*.sh. Usage: bench/run.sh BUILD [filter]
set -euo pipefail
build=$1
filter=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
status=0
for exe in "$build"/bench/bench_*; do
  [[ -x $exe && -f $exe ]] || continue
  name=$(basename "$exe")
  [[ -n $filter && $name != *"$filter"* ]] && continue
  echo "== $name"
  GLOW_LOG_LEVEL=error "$exe" --benchmark_counters_tabular=true || status=1
done
for script in "$here"/*.sh; do
  name=$(basename "$script" .sh)
  [[ $name == run ]] && continue
  [[ -n $filter && $name != *"$filter"* ]] && continue
  echo "== $name"
  bash "$script" "$build" || status=1
done
exit $status
