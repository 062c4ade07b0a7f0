#!/usr/bin/env bash
# The game for the browser (WebAssembly), in build-web/.
#
#   scripts/web.sh            installs what is missing and builds build-web/
#   scripts/web.sh --serve    the same, then serves build-web/ on http://localhost:8045/
#                             (PORT=N another port; HOST=0.0.0.0 also to the local network)
#   scripts/web.sh --test     the same, then runs the browser tests in headless Chromium
#   scripts/web.sh --test-setup  the same as --test up to the tests, which it leaves to the
#                             caller (ctest -L browser, with -DBRIM_BROWSER_TESTS=ON)
#
# Installs Debian's emscripten, Chromium and the tools the build needs (apt), fetches
# the sources of Bullet, SQLite and Dear ImGui from Debian's source packages into
# build-web-deps/ (through a deb-src entry added for the fetch and removed after it),
# and the browser test's npm packages into tests/web/node_modules.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
mode="${1:-build}"
case "$mode" in build|--serve|--test|--test-setup) ;; *) echo "usage: $0 [--serve|--test|--test-setup]" >&2; exit 2 ;; esac
out="$here/build-web"
deps="$here/build-web-deps"
jobs="${WEB_JOBS:-6}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

packages=(emscripten cmake ninja-build make gcc tcl xz-utils python3 libtomlplusplus-dev libstb-dev fonts-nanum)
case "$mode" in --test|--test-setup) packages+=(chromium) ;; esac
# Node and npm may come from elsewhere than Debian: only a missing command is installed.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The C libraries' sources, once: Debian's source packages of the versions the desktop uses.
fetch_sources() {
  local list=/etc/apt/sources.list.d/brimvale-web-src.sources
  local suites
  suites="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  local uri
  uri="$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)"
  [ -n "$uri" ] || uri="$(awk '/^deb /{print $2; exit}' /etc/apt/sources.list)"
  $SUDO tee "$list" >/dev/null <<SRC
Types: deb-src
URIs: $uri
Suites: $suites $suites-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  local status=0
  (cd "$deps" && $SUDO apt-get update && apt-get source --download-only bullet sqlite3 imgui) || status=$?
  $SUDO rm -f "$list"
  $SUDO apt-get update >/dev/null || true
  return $status
}
mkdir -p "$deps"
if ! ls "$deps"/bullet_*.orig.tar.* "$deps"/sqlite3_*.orig.tar.* "$deps"/imgui_*.orig.tar.* >/dev/null 2>&1; then
  fetch_sources
fi
unpack() {  # $1: the tarball's package prefix; prints the folder it unpacks to
  local tarball dir
  tarball="$(ls "$deps/$1"_*.orig.tar.* | grep -v -- '-www' | head -1)"
  dir="$(tar tf "$tarball" | head -1 | cut -d/ -f1)"
  [ -d "$deps/$dir" ] || tar xf "$tarball" -C "$deps"
  echo "$deps/$dir"
}
bullet="$(unpack bullet)"
imgui="$(unpack imgui)"
sqlite="$(unpack sqlite3)"
if [ ! -f "$sqlite/bld/sqlite3.c" ]; then
  echo "== the SQLite amalgamation =="
  mkdir -p "$sqlite/bld"
  (cd "$sqlite/bld" && ../configure --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
fi

# toml++ and stb are header-only: a folder with just them, so the system's other
# headers stay out of the browser build.
include="$deps/include"
mkdir -p "$include/stb"
ln -sfn /usr/include/toml++ "$include/toml++"
for h in stb_image.h stb_image_write.h; do ln -sf "/usr/include/stb/$h" "$include/stb/$h"; done
fonts="$deps/fonts"
mkdir -p "$fonts"
for f in NanumSquareRoundR.ttf NanumSquareRoundB.ttf; do cp -u "/usr/share/fonts/truetype/nanum/$f" "$fonts/"; done

# Debian's emscripten runs its JavaScript tools with Debian's node modules.
for d in /usr/share/nodejs /usr/lib/nodejs /usr/lib/node_modules; do
  if [ -d "$d/acorn" ]; then export NODE_PATH="$d${NODE_PATH:+:$NODE_PATH}"; break; fi
done

echo "== build the browser version in $out =="
emcmake cmake -S "$here" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBRIM_BULLET_SRC="$bullet/src" -DBRIM_SQLITE_SRC="$sqlite/bld" -DBRIM_IMGUI_SRC="$imgui" \
  -DBRIM_WEB_INCLUDE="$include" -DBRIM_WEB_FONTS="$fonts" >/dev/null
cmake --build "$out" -j "$jobs"
cp "$here/web/sw.js" "$here/web/manifest.json" "$here/web/icon.png" "$out/"
# The QR decoder for browsers without BarcodeDetector: zxing-cpp in WebAssembly (npm),
# served beside the page and loaded only by the ticket check.
zxing="$here/web/node_modules/zxing-wasm"
if [ ! -f "$zxing/package.json" ]; then
  (cd "$here/web" && npm install --no-audit --no-fund --no-package-lock --loglevel=error)
fi
mkdir -p "$out/zxing"
cp "$zxing/dist/iife/reader/index.js" "$out/zxing/zxing-reader.js"
cp "$zxing/dist/reader/zxing_reader.wasm" "$out/zxing/"
size() { stat -c %s "$1"; }
total=0
for f in index.html index.js index.wasm index.data; do
  total=$((total + $(gzip -9 -c "$out/$f" | wc -c)))
done
echo "build-web: $(ls "$out"/index.* | xargs -n1 basename | tr '\n' ' ')— $((total / 1024)) KiB to download (gzip)"

web_tests="$here/tests/web"
case "$mode" in
  --test|--test-setup)
    if [ ! -d "$web_tests/node_modules/playwright-core" ]; then
      (cd "$web_tests" && npm install --no-audit --no-fund --no-package-lock --loglevel=error)
    fi
    ;;
esac
case "$mode" in
  --serve)
    port="${PORT:-8045}"
    host="${HOST:-127.0.0.1}"
    echo "serving $out on http://localhost:$port/ (bound to $host; Ctrl-C ends it)"
    exec python3 -m http.server "$port" --bind "$host" --directory "$out"
    ;;
  --test)
    exec node --test --test-reporter=spec "$web_tests/"
    ;;
esac
