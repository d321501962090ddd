#!/usr/bin/env bash
# Runs every benchmark of a build folder and prints its figures: the Google Benchmark programs
# bench_*, then the whole-process scripts bench/*.sh. Usage: bench/run.sh BUILD [filter]
# With GLOW_BENCH_OUT set to a folder, each program's figures also go there as NAME.json and each
# script's output as NAME.txt (bench/report.sh reads them).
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
  out=()
  [[ -n ${GLOW_BENCH_OUT:-} ]] && out=(--benchmark_out="$GLOW_BENCH_OUT/$name.json" --benchmark_out_format=json)
  GLOW_LOG_LEVEL=error "$exe" --benchmark_counters_tabular=true "${out[@]}" || status=1
done
for script in "$here"/*.sh; do
  name=$(basename "$script" .sh)
  [[ $name == run || $name == report ]] && continue
  [[ -n $filter && $name != *"$filter"* ]] && continue
  echo "== $name"
  if [[ -n ${GLOW_BENCH_OUT:-} ]]; then
    bash "$script" "$build" | tee "$GLOW_BENCH_OUT/$name.txt" || status=1
  else
    bash "$script" "$build" || status=1
  fi
done
exit $status
