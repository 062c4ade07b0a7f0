#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Extra arguments go to the game
# (for example: ./scripts/play.sh --headless --frames 600).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" "$here/build"
exec "$here/build/brimvale" "$@"
