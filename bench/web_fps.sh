#!/usr/bin/env bash
# The browser build against the desktop one on this machine, in one run: frames per second of
# level 1 played by the bot (from the swipe to the result, the bot's own count over the wall
# clock) in headless chromium (WebGL 2 on SwiftShader) and in the desktop build's offscreen GL
# context (Mesa llvmpipe), both at 540x960 with the same flags; with every core and with two
# (taskset -c 0,1). Also the page's download size (gzip -9 of what the browser fetches) and, in
# the browser, the time from navigation to the engine's first frame and to the lobby (behind
# --fast-start's one-second bar). The browser paces frames by its display (60 Hz at most); the
# desktop runs unpaced (--vsync off --fps 0), so the desktop figure is its headroom.
# Skips, saying so, when the web toolchain or build is missing (./glow setup --web; ./glow web).
# Usage: bench/web_fps.sh BUILD
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
exe=$build/app/glowrun
app=$root/build/web/app
[[ -x $exe ]] || { echo "web_fps: $exe is missing" >&2; exit 1; }
source "$root/tools/web/env.sh"
if [[ ! -f $GLOW_WEB_DEPS/.done || ! -f $app/glowrun.wasm ]]; then
  echo "web_fps: skipped: no web toolchain or build (./glow setup --web, then ./glow web)"
  exit 0
fi
flags=(--bot --levels 1 --seed 1 --fast-start)

size=0
for f in index.html shell.js glowrun.js glowrun.worker.js glowrun.wasm glowrun.data; do
  size=$((size + $(gzip -9 -c "$app/$f" | wc -c)))
done
echo "download: $size bytes gzip ($(du -cb "$app"/{index.html,shell.js,glowrun.js,glowrun.worker.js,glowrun.wasm,glowrun.data} | tail -1 | cut -f1) raw)"

work=$(mktemp -d)
log=$work/serve.log
GLOW_SERVE_QUIET=1 python3 "$root/tools/web/serve.py" --dir "$app" --port 0 --bind 127.0.0.1 >"$log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do grep -q "served at" "$log" && break; sleep 0.1; done
url=$(grep -o 'http://127.0.0.1:[0-9]*/' "$log" | head -1)
[[ -n $url ]] || { cat "$log" >&2; exit 1; }

desktop() {
  local data line
  data=$(mktemp -d "$work/data-XXXX")
  line=$(SDL_VIDEODRIVER=offscreen GLOW_LOG_LEVEL=error "$@" "$exe" "${flags[@]}" --vsync off --fps 0 \
    --data-dir "$data" 2>/dev/null | grep '^{"level"' | head -1)
  python3 -c 'import json,sys; r=json.loads(sys.argv[1]); print(json.dumps({"run_fps": r.get("run_fps"), "result": r["result"]}))' "$line"
}
browser() {
  "$@" node "$here/web_fps.mjs" "$url" 540x960 "${flags[@]}" --data-dir /save
}
run() {
  local label=$1
  shift
  echo "$label, desktop: $(desktop "$@")"
  echo "$label, browser: $(browser "$@")"
}
run "all cores ($(nproc))" env
if command -v taskset >/dev/null && (($(nproc) > 2)); then
  run "two cores (taskset -c 0,1)" taskset -c 0,1
fi
