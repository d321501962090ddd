#!/usr/bin/env bash
# Builds the dialogue tag parser's fuzz target with clang's libFuzzer (ASan + UBSan) into
# build/fuzz/ from the same CMake target every build makes, and runs it for the given number of
# seconds (default 60).
#   tools/fuzz/dialogue.sh [seconds]
# New inputs go to build/fuzz/corpus-dialogue; the seeds in tests/fuzz/corpus/dialogue stay as they
# are. A crash leaves its input in build/fuzz/ and makes the script exit non-zero. Without clang
# it builds the plain driver with the default compiler and replays the seeds once instead.
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="$root/build/fuzz"
cxx="${CXX_FUZZ:-clang++-14}"
command -v "$cxx" >/dev/null || cxx=clang++
cc="${cxx/clang++/clang}"
mkdir -p "$out/corpus-dialogue"

if ! command -v "$cxx" >/dev/null || ! command -v "$cc" >/dev/null; then
  echo "no clang here: replaying the seeds with the plain driver instead of fuzzing" >&2
  cmake -S "$root" -B "$out/plain" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLOW_BUILD_BENCH=OFF >/dev/null
  cmake --build "$out/plain" --target fuzz_dialogue -j4
  exec "$out/plain/tests/fuzz_dialogue" "$root/tests/fuzz/corpus/dialogue"
fi

cmake -S "$root" -B "$out/cmake" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_C_COMPILER="$cc" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLOW_BUILD_BENCH=OFF >/dev/null
if ! grep -q '^GLOW_HAS_LIBFUZZER:INTERNAL=1' "$out/cmake/CMakeCache.txt"; then
  echo "$cxx cannot link -fsanitize=fuzzer (is libclang-rt-14-dev installed?)" >&2
  exit 1
fi
cmake --build "$out/cmake" --target fuzz_dialogue -j4
fuzzer="$out/cmake/tests/fuzz_dialogue"

set +e
"$fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
  -dict="$root/tests/fuzz/dialogue.dict" -artifact_prefix="$out/dialogue-" \
  "$out/corpus-dialogue" "$root/tests/fuzz/corpus/dialogue" >"$out/dialogue.log" 2>&1
status=$?
set -e

if [ "$status" -eq 0 ]; then
  grep -E '^(Done|stat::)' "$out/dialogue.log" || true
else
  tail -n 40 "$out/dialogue.log"
fi
runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/dialogue.log" | grep -o '[0-9]*$' || true)"
echo "inputs run: ${runs:-unknown}"
if [ "$status" -ne 0 ]; then
  echo "fuzzer failed (exit $status); see $out/dialogue.log and $out/dialogue-*" >&2
fi
exit "$status"
