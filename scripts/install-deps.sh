#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail
packages=(
  build-essential cmake pkg-config ninja-build
  # The source format check (scripts/test.sh) and `git clang-format`.
  clang-format
  libsqlite3-dev libbullet-dev libtomlplusplus-dev
  # The fairness report's JSON.
  nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  tzdata
  # The ticket scanner: the QR decoder and the V4L2 camera library.
  libzxing-dev libv4l-dev
  # The results feed: HTTPS with the system's certificates.
  libcurl4-openssl-dev ca-certificates
  # The window: SDL2 and its mixer, Dear ImGui, stb (PNG), the Korean fonts, and a
  # virtual display with software GL for the window's test.
  libsdl2-dev libsdl2-mixer-dev libimgui-dev libstb-dev libgl-dev fonts-nanum
  xvfb xauth libgl1-mesa-dri libglx-mesa0 mesa-utils
  # The desktop's services the game uses when they are there: notify-send for the
  # reminders, xdg-open for the share sheet's "Open the Picture".
  libnotify-bin xdg-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
