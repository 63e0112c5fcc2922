#!/usr/bin/env bash
# Everything the browser build needs: Debian's Emscripten, Chromium and Node, brotli and Binaryen
# for the served site, and the game's libraries (Box2D, SDL2 with image/mixer/ttf, FreeType,
# GoogleTest, nlohmann-json) built for WebAssembly from Debian's own source packages into
# build/web-deps/prefix. Safe to run again: installed packages and a finished prefix are reused.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
deps="$root/build/web-deps"
prefix="$deps/prefix"
# Bump when the way the libraries are built changes, so an old prefix is rebuilt.
recipe=1
stamp="$prefix/.stickbox-web-deps-$recipe"

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

bash tools/setup.sh

# --- Debian packages ------------------------------------------------------------------------
packages=(emscripten chromium dpkg-dev python3-fonttools brotli binaryen)
# Node and npm: any installed Node (Debian's or another packaging of it) serves.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
updated=0
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get update -q
  updated=1
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# --- playwright-core for the browser test, from npm, pinned by tests/web/package-lock.json ---
node_dir="$root/build/web-node"
if ! cmp -s tests/web/package-lock.json "$node_dir/package-lock.json" ||
  [ ! -d "$node_dir/node_modules/playwright-core" ]; then
  mkdir -p "$node_dir"
  cp tests/web/package.json tests/web/package-lock.json "$node_dir/"
  (cd "$node_dir" && npm ci --no-audit --no-fund)
fi

if [ -f "$stamp" ]; then
  echo "setup-web: libraries already built in $prefix"
  exit 0
fi

# --- Source packages: a deb-src twin of every Debian entry apt already has ------------------
have_deb_src() {
  grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/
}
if ! have_deb_src; then
  list=/etc/apt/sources.list.d/stickbox-deb-src.sources
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    grep -q '^URIs:.*debian' "$f" || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$f" >>"$tmp"
    echo >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    # One-line entries become one deb822 stanza each.
    grep -E '^deb\s' /etc/apt/sources.list | grep debian | while read -r _ uri suite comps; do
      printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n\n' "$uri" "$suite" "$comps"
    done >>"$tmp" || true
  fi
  $sudo install -m 644 "$tmp" "$list"
  rm -f "$tmp"
  updated=0
fi
[ "$updated" -eq 1 ] || $sudo apt-get update -q

src="$deps/src"
mkdir -p "$src"
fetch() {  # fetch SOURCE-PACKAGE: unpacks it under $src once; prints its folder
  local pkg=$1 dir
  dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$2-[0-9]*" | head -n1)
  if [ -z "$dir" ]; then
    (cd "$src" && apt-get source -q "$pkg" >&2)
    dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$2-[0-9]*" | head -n1)
  fi
  [ -n "$dir" ] || { echo "setup-web: apt-get source $pkg gave no folder" >&2; exit 1; }
  echo "$dir"
}

jobs=${JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}
export NODE_PATH=/usr/share/nodejs
# Emscripten's own SDL2 config would switch to its download-only SDL2 port: looking only in
# the prefix keeps every library ours.
common=(-G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_POLICY_DEFAULT_CMP0077=NEW)
build() {  # build NAME SOURCE-DIR [cmake options...]
  local name=$1 dir=$2
  shift 2
  echo "setup-web: building $name"
  rm -rf "$deps/build/$name"
  emcmake cmake -S "$dir" -B "$deps/build/$name" "${common[@]}" "$@" >"$deps/$name.log" 2>&1 ||
    { tail -n 40 "$deps/$name.log"; exit 1; }
  cmake --build "$deps/build/$name" -j "$jobs" >>"$deps/$name.log" 2>&1 ||
    { tail -n 40 "$deps/$name.log"; exit 1; }
  cmake --install "$deps/build/$name" >>"$deps/$name.log" 2>&1 ||
    { tail -n 40 "$deps/$name.log"; exit 1; }
}

rm -rf "$prefix"
mkdir -p "$prefix"

build box2d "$(fetch box2d box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
  -DBOX2D_BUILD_DOCS=OFF
build freetype "$(fetch freetype freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2 "$(fetch libsdl2 libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
build sdl2-image "$(fetch libsdl2-image libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF
build sdl2-mixer "$(fetch libsdl2-mixer libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF \
  -DSDL2MIXER_WAVE=ON
build sdl2-ttf "$(fetch libsdl2-ttf libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_HARFBUZZ=OFF
build googletest /usr/src/googletest -Dgtest_disable_pthreads=ON

# nlohmann-json is headers only: Debian's copy with its CMake config serves as it is.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"

touch "$stamp"
echo "setup-web: libraries built in $prefix"
