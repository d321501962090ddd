#!/usr/bin/env bash
# CTest's entry to the browser test: builds the web page, serves it on loopback, drives chromium.
# Exit 77 (skipped) when the web toolchain is not set up on this machine.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/web/env.sh
if [[ ! -f $GLOW_WEB_DEPS/.done ]]; then
  echo "skipped: the web toolchain is not set up (./glow setup --web)"
  exit 77
fi
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)" >/dev/null
out=${1:-build/web/test-output}
log=$(mktemp)
GLOW_SERVE_QUIET=1 python3 tools/web/serve.py --dir build/web/app --port 0 --bind 127.0.0.1 >"$log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; rm -f "$log"' EXIT
for _ in $(seq 50); do grep -q "served at" "$log" && break; sleep 0.1; done
url=$(grep -o 'http://127.0.0.1:[0-9]*/' "$log" | head -1)
[[ -n $url ]] || { cat "$log"; exit 1; }
export GLOW_WEB_DEPS
node tests/web/browser.test.mjs "$url" "$out"
