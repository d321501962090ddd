#!/usr/bin/env bash
# Frame time of the render demo at 540x960 in an offscreen GL context (Mesa llvmpipe) against a
# bare GL loop that redraws the demo's last frame (same triangles, same shaders, one draw call per
# object, no engine work), in one run; with every core and with two (taskset -c 0,1). Each is
# run unpaced (--fps 0) and paced at the game's 120 fps: where a frame cannot be drawn within the
# period, the paced ratio must stay near the unpaced one (a late frame does not sleep).
# Usage: bench/render_frame.sh BUILD [frames]
set -euo pipefail
build=$1
frames=${2:-600}
exe=$build/app/glowrun
[[ -x $exe ]] || { echo "render_frame: $exe is missing" >&2; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() {
  local label=$1
  shift
  local fps line
  for fps in 0 120; do
    line=$(SDL_VIDEODRIVER=offscreen GLOW_LOG_LEVEL=error "$@" "$exe" --demo render --seed 1 --frames "$frames" \
      --vsync off --fps "$fps" --measure --data-dir "$data" 2>/dev/null | tail -n 1)
    if ((fps == 0)); then echo "$label, unpaced: $line"; else echo "$label, paced at $fps fps: $line"; fi
  done
}
run "all cores ($(nproc))" env
if command -v taskset >/dev/null && (($(nproc) > 2)); then
  run "two cores (taskset -c 0,1)" taskset -c 0,1
fi
