# Sourced by the web scripts: Debian's emscripten works offline only with these.
GLOW_WEB_DEPS=${GLOW_WEB_DEPS:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build/web-deps}
export EM_CONFIG=$GLOW_WEB_DEPS/emscripten.config
export NODE_PATH=/usr/share/nodejs
export GLOW_WEB_PREFIX=$GLOW_WEB_DEPS/prefix
