#!/usr/bin/env bash
# Makes the README's screenshots with the game's own --screenshot, in a window on a
# virtual display (xvfb-run), at half size. Each picture is one run of the game with a
# scripted player (docs/tour/*.txt) on a fresh data folder; the saved-sets picture
# first plays three draws headless so the list has something in it; the blackjack
# pictures start from a run the day before (hearts).
# Usage: docs/make-screenshots.sh [path to brimvale]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="${1:-$here/../build/brimvale}"
export SDL_AUDIODRIVER=dummy

# The scanner's camera is a ticket picture of round 1200 drawn by make_ticket.
ticket=$(mktemp --suffix=.png)
"$(dirname "$game")/make_ticket" "$ticket" 1200 "1 2 4 16 20 45" "3 9 16 20 32 41" "5 6 7 8 9 10"

shot() {  # shot NAME FRAMES LANG [DATA]
  local name=$1 frames=$2 lang=$3 data=${4:-$(mktemp -d)}
  xvfb-run -a -s "-screen 0 1024x1400x24" "$game" --window-scale 0.5 --lang "$lang" --dev --camera "$ticket" \
    --data-dir "$data" --seed "${SEED:-3}" --now 2026-05-01T10:00:00 --frames "$frames" \
    --script "$here/tour/$name.txt" --screenshot "$here/$name.png" >/dev/null 2>&1
  echo "docs/$name.png"
}

saved=$(mktemp -d)
"$game" --headless --data-dir "$saved" --seed 5 --draws 3 --now 2026-05-01T09:00:00 >/dev/null 2>&1

# the blackjack pictures need hearts: a first run the day before, so the shot's start-up
# pays the daily reward and refills them
hearts=$(mktemp -d)
"$game" --headless --data-dir "$hearts" --seed 5 --frames 30 --now 2026-04-30T09:00:00 >/dev/null 2>&1
copy() { local d; d=$(mktemp -d); cp -r "$hearts"/. "$d"; echo "$d"; }

shot logo 20 en &
shot intro 230 en &
shot main-menu 260 en &
shot main-menu-ko 260 ko &
shot choose-numbers 290 en &
shot drawing 1500 en &
SEED=6 shot result 6000 en &  # a draw that ends within the frames (windowed draws vary with the frame times)
shot saved-sets 290 en "$saved" &
shot skins 300 en &
shot blackjack-deal 360 en "$(copy)" &
SEED=5 shot blackjack-win 375 en "$(copy)" &
shot scanner 330 ko &
wait
