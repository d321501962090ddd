#!/usr/bin/env bash
# Builds the dialogue tag parser's fuzzer with clang's libFuzzer (ASan + UBSan) into build/fuzz/
# and runs it for the given number of seconds (default 60).
#   tools/fuzz/dialogue.sh [seconds]
# New inputs go to build/fuzz/corpus-dialogue; the seeds in tests/fuzz/corpus/dialogue stay as they
# are. A crash leaves its input in build/fuzz/ and makes the script exit non-zero.
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="$root/build/fuzz"
cxx="${CXX_FUZZ:-clang++-14}"
command -v "$cxx" >/dev/null || cxx=clang++

mkdir -p "$out/corpus-dialogue"
# shellcheck disable=SC2046  # pkg-config output is a list of flags
"$cxx" -std=c++20 -g -O1 -Wall -Wextra -Werror \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -DPCRE2_CODE_UNIT_WIDTH=8 -I"$root/engine/include" -I"$root/game" $(pkg-config --cflags libpcre2-8) \
  "$root"/game/dialogue/*.cpp "$root/engine/src/core/Log.cpp" "$root/tests/fuzz/dialogue_fuzz.cpp" \
  $(pkg-config --libs libpcre2-8) -o "$out/dialogue_fuzz"

set +e
"$out/dialogue_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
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
