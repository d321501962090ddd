#!/usr/bin/env bash
# Builds one fuzz target (dialogue, remote_config) with clang's libFuzzer (ASan + UBSan) into
# build/fuzz/ from the same CMake target every build makes, and runs it for the given number of
# seconds (default 60).
#   tools/fuzz/run.sh NAME [seconds]
# New inputs go to build/fuzz/corpus-NAME; the seeds in tests/fuzz/corpus/NAME stay as they are.
# A crash leaves its input in build/fuzz/ and makes the script exit non-zero. Without clang it
# builds the plain driver with the default compiler and runs seeded random edits of the seeds
# for the same time instead.
set -euo pipefail

# From CTest (--if-asked): only when the on-demand tests were asked for (GLOW_ON_DEMAND=1).
if [[ ${1:-} == --if-asked ]]; then
  shift
  [[ -n ${GLOW_ON_DEMAND:-} ]] || { echo "on demand only: GLOW_ON_DEMAND=1 ctest -L fuzz"; exit 77; }
fi
name="${1:?usage: tools/fuzz/run.sh NAME [seconds]}"
seconds="${2:-60}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="$root/build/fuzz"
seeds="$root/tests/fuzz/corpus/$name"
[[ -d $seeds ]] || { echo "no fuzz target '$name' (no $seeds)" >&2; exit 2; }
cxx="${CXX_FUZZ:-clang++-14}"
command -v "$cxx" >/dev/null || cxx=clang++
cc="${cxx/clang++/clang}"
mkdir -p "$out/corpus-$name"

if ! command -v "$cxx" >/dev/null || ! command -v "$cc" >/dev/null; then
  echo "no clang here: seeded random edits with the plain driver instead of libFuzzer" >&2
  cmake -S "$root" -B "$out/plain" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLOW_BUILD_BENCH=OFF >/dev/null
  cmake --build "$out/plain" --target "fuzz_$name" -j4
  end=$((SECONDS + seconds))
  round=0
  while ((SECONDS < end)); do
    "$out/plain/tests/fuzz_$name" --mutate 20000 --seed "$((++round))" "$seeds" >/dev/null
  done
  echo "rounds of 20000 edited inputs: $round"
  exit 0
fi

cmake -S "$root" -B "$out/cmake" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_C_COMPILER="$cc" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLOW_BUILD_BENCH=OFF >/dev/null
if ! grep -q '^GLOW_HAS_LIBFUZZER:INTERNAL=1' "$out/cmake/CMakeCache.txt"; then
  echo "$cxx cannot link -fsanitize=fuzzer (is libclang-rt-14-dev installed?)" >&2
  exit 1
fi
cmake --build "$out/cmake" --target "fuzz_$name" -j4
fuzzer="$out/cmake/tests/fuzz_$name"
log="$out/$name.log"

set +e
"$fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
  -dict="$root/tests/fuzz/$name.dict" -artifact_prefix="$out/$name-" \
  "$out/corpus-$name" "$seeds" >"$log" 2>&1
status=$?
set -e

if [ "$status" -eq 0 ]; then
  grep -E '^(Done|stat::)' "$log" || true
else
  tail -n 40 "$log"
fi
runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)"
echo "inputs run: ${runs:-unknown}"
if [ "$status" -ne 0 ]; then
  echo "fuzzer failed (exit $status); see $log and $out/$name-*" >&2
fi
exit "$status"
