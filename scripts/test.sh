#!/usr/bin/env bash
# Installs what is missing, checks the sources' format, builds, and runs the whole test
# suite twice: an optimised build, then a build under AddressSanitizer and
# UndefinedBehaviorSanitizer. Between the two, the browser build (scripts/web.sh) is built
# and played in headless Chromium.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
export SDL_AUDIODRIVER=dummy
jobs="$(nproc)"

echo "== source format (the committed .clang-format) =="
mapfile -t sources < <(git -C "$here" ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
  'bench/*.cpp' 'bench/*.h' 'tools/*.cpp' 'tools/*.h')
(cd "$here" && clang-format --dry-run --Werror "${sources[@]}")

echo "== build and test =="
"$here/scripts/build.sh" "$here/build"
# The browser's tests run once, below; a build dir configured with -DBRIM_BROWSER_TESTS=ON
# would also list them in ctest (label browser), so the suites here leave that label out.
ctest --test-dir "$here/build" --output-on-failure -j "$jobs" --timeout 600 -LE browser

echo "== the browser build, and its test in headless Chromium =="
"$here/scripts/web.sh" --test

echo "== build and test under ASan + UBSan =="
"$here/scripts/build.sh" "$here/build-asan" -DBRIM_SANITIZE=ON -DBRIM_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$here/build-asan" --output-on-failure -j "$jobs" --timeout 900 -LE browser
