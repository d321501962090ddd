#!/usr/bin/env bash
# CTest's entry to the web build's tests: `unit` runs the engine's storage and routine tests as
# wasm under node; `browser` serves the page on loopback and drives chromium through it.
# Exit 77 (skipped) when the web toolchain is not set up on this machine.
set -euo pipefail
mode=${1:?unit or browser}
out=${2:-build/web/test-output}
cd "$(dirname "$0")/../.."
source tools/web/env.sh
if [[ ! -f $GLOW_WEB_DEPS/.done ]]; then
  echo "skipped: the web toolchain is not set up (./glow setup --web)"
  exit 77
fi
# Both tests build the same preset: one at a time.
exec 9>build/.web-build.lock
flock 9
built=$(mktemp)
if ! { cmake --preset web && cmake --build --preset web -j "$(nproc)"; } >"$built" 2>&1; then
  tail -n 40 "$built"
  rm -f "$built"
  exit 1
fi
rm -f "$built"
flock -u 9

if [[ $mode == unit ]]; then
  exec ctest --preset web -j 2
fi

size=0
for f in index.html shell.js glowrun.js glowrun.worker.js glowrun.wasm glowrun.data; do
  size=$((size + $(gzip -9 -c "build/web/app/$f" | wc -c)))
done
echo "figures {\"download_gzip_bytes\": $size}"

log=$(mktemp)
GLOW_SERVE_QUIET=1 python3 tools/web/serve.py --dir build/web/app --port 0 --bind 127.0.0.1 >"$log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; rm -f "$log"' EXIT
for _ in $(seq 50); do grep -q "served at" "$log" && break; sleep 0.1; done
url=$(grep -o 'http://127.0.0.1:[0-9]*/' "$log" | head -1)
[[ -n $url ]] || { cat "$log"; exit 1; }
export GLOW_WEB_DEPS
node tests/web/browser.test.mjs "$url" "$out"
