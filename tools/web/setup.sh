#!/usr/bin/env bash
# Installs the web toolchain (Debian's emscripten and chromium) and builds the C libraries the
# game links from Debian's own sources into build/web-deps/prefix, once. Emscripten's ports
# would download prebuilt sources, which this network does not allow.
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT=$PWD
DEPS=$ROOT/build/web-deps
SRC=$DEPS/src
PREFIX=$DEPS/prefix
STAMP=$DEPS/.done
JOBS=$(nproc 2>/dev/null || echo 2)

[[ -f $STAMP ]] && { echo "web setup: already done ($PREFIX)"; exit 0; }

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
apt() { "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@"; }

# Source packages: the same suites as the binary ones, as deb-src.
if ! grep -rqs "^Types: deb-src" /etc/apt/sources.list.d/ && ! grep -qs "^deb-src" /etc/apt/sources.list; then
  echo "web setup: adding deb-src entries"
  "${sudo[@]}" bash -c 'sed -n "/^Types: deb$/,/^$/p" /etc/apt/sources.list.d/debian.sources \
    | sed "s/^Types: deb$/Types: deb-src/" > /etc/apt/sources.list.d/glow-src.sources'
fi
apt update -qq
apt install -y -qq --no-install-recommends emscripten chromium dpkg-dev xz-utils tcl libgtest-dev libgmock-dev python3

# Debian's emscripten has a frozen, read-only cache: use a copy of its config with our own.
mkdir -p "$DEPS/emcache"
if [[ ! -f $DEPS/emscripten.config ]]; then
  sed -e 's/^FROZEN_CACHE = True/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten > "$DEPS/emscripten.config"
  printf '\nCACHE = "%s"\n' "$DEPS/emcache" >> "$DEPS/emscripten.config"
  cp -r /usr/share/emscripten/cache/. "$DEPS/emcache/" 2>/dev/null || true
fi
source "$ROOT/tools/web/env.sh"

mkdir -p "$SRC" "$PREFIX"
fetch() { # package name -> source folder
  local pkg=$1
  local dir
  dir=$(find "$SRC" -maxdepth 1 -type d -name "$pkg-*" | head -1)
  if [[ -z $dir ]]; then
    (cd "$SRC" && apt-get source -qq "$pkg" >/dev/null 2>&1) || true
    dir=$(find "$SRC" -maxdepth 1 -type d -name "$pkg-*" | head -1)
  fi
  # A security mirror may hold the upstream tarball but not its Debian description: the
  # upstream source alone is enough here.
  if [[ -z $dir ]]; then
    local orig
    orig=$(find "$SRC" -maxdepth 1 -name "${pkg}_*.orig.tar.*" | head -1)
    [[ -n $orig ]] && tar -xf "$orig" -C "$SRC"
    dir=$(find "$SRC" -maxdepth 1 -type d -name "$pkg-*" | head -1)
  fi
  [[ -n $dir ]] || { echo "web setup: cannot fetch the source of $pkg" >&2; exit 1; }
  echo "$dir"
}

echo "web setup: SDL2"
sdl=$(fetch libsdl2)
emcmake cmake -S "$sdl" -B "$DEPS/b-sdl" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=ON -DSDL_PTHREADS=ON \
  -DCMAKE_C_FLAGS="-pthread" >/dev/null
cmake --build "$DEPS/b-sdl" -j "$JOBS" >/dev/null && cmake --install "$DEPS/b-sdl" >/dev/null

echo "web setup: Bullet"
bullet=$(fetch bullet)
emcmake cmake -S "$bullet" -B "$DEPS/b-bullet" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
  -DBUILD_SHARED_LIBS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
  -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
  -DINSTALL_LIBS=ON -DCMAKE_CXX_FLAGS="-pthread" >/dev/null
cmake --build "$DEPS/b-bullet" -j "$JOBS" --target BulletDynamics BulletCollision LinearMath >/dev/null
mkdir -p "$PREFIX/include/bullet"
cp "$DEPS"/b-bullet/src/{LinearMath,BulletCollision,BulletDynamics}/*.a "$PREFIX/lib/"
(cd "$bullet/src" && find LinearMath BulletCollision BulletDynamics btBulletCollisionCommon.h \
  btBulletDynamicsCommon.h -name "*.h" -exec cp --parents {} "$PREFIX/include/bullet/" \;)

echo "web setup: SQLite"
sqlite=$(fetch sqlite3)
mkdir -p "$DEPS/b-sqlite"
if [[ ! -f $DEPS/b-sqlite/sqlite3.c ]]; then
  (cd "$DEPS/b-sqlite" && "$sqlite/configure" >/dev/null && make sqlite3.c >/dev/null)
fi
emcc -O2 -pthread -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=1 -c "$DEPS/b-sqlite/sqlite3.c" -o "$DEPS/b-sqlite/sqlite3.o"
emar rcs "$PREFIX/lib/libsqlite3.a" "$DEPS/b-sqlite/sqlite3.o"
cp "$DEPS/b-sqlite/sqlite3.h" "$PREFIX/include/"

echo "web setup: PCRE2"
pcre=$(fetch pcre2)
emcmake cmake -S "$pcre" -B "$DEPS/b-pcre2" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
  -DBUILD_SHARED_LIBS=OFF -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF -DPCRE2_SUPPORT_UNICODE=ON \
  -DPCRE2_SUPPORT_JIT=OFF -DCMAKE_C_FLAGS="-pthread" >/dev/null
cmake --build "$DEPS/b-pcre2" -j "$JOBS" >/dev/null && cmake --install "$DEPS/b-pcre2" >/dev/null

echo "web setup: FreeType"
ft=$(fetch freetype)
emcmake cmake -S "$ft" -B "$DEPS/b-freetype" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
  -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON -DCMAKE_C_FLAGS="-pthread" >/dev/null
cmake --build "$DEPS/b-freetype" -j "$JOBS" >/dev/null && cmake --install "$DEPS/b-freetype" >/dev/null

echo "web setup: GoogleTest"
emcmake cmake -S /usr/src/googletest -B "$DEPS/b-gtest" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
  -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=OFF -DCMAKE_CXX_FLAGS="-pthread -fwasm-exceptions" >/dev/null
cmake --build "$DEPS/b-gtest" -j "$JOBS" >/dev/null && cmake --install "$DEPS/b-gtest" >/dev/null

# Header-only libraries, copied so the web build never searches the host's /usr/include.
for d in glm nlohmann stb; do cp -r "/usr/include/$d" "$PREFIX/include/"; done

# The browser test's driver, pinned to the version that runs on Debian's node 20.
if [[ ! -d $DEPS/node_modules/puppeteer-core ]]; then
  (cd "$DEPS" && npm install --silent --no-audit --no-fund puppeteer-core@24 >/dev/null)
fi

touch "$STAMP"
echo "web setup: done ($PREFIX)"
