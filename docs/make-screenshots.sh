#!/usr/bin/env bash
# Makes the README's screenshots with the game's own --screenshot, in a window on a
# virtual display (xvfb-run), at half size, then the page's on a phone (headless Chromium,
# tests/web/phone-shots.mjs). Each window picture is one run of the game with a
# scripted player (docs/tour/*.txt) on a fresh data folder, once in English (NAME.png)
# and once in Korean (NAME-ko.png); the saved-sets pictures first play three draws
# headless so the list has something in it; the blackjack pictures start from a run
# the day before (hearts), as does the rock-scissors-paper picture.
# Usage: docs/make-screenshots.sh [path to brimvale]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="${1:-$here/../build/brimvale}"
export SDL_AUDIODRIVER=dummy

# The scanner's camera is a ticket picture of round 1200 drawn by make_ticket.
ticket=$(mktemp --suffix=.png)
"$(dirname "$game")/make_ticket" "$ticket" 1200 "1 2 4 16 20 45" "3 9 16 20 32 41" "5 6 7 8 9 10"

run() {  # run NAME FRAMES LANG OUT [DATA]
  local name=$1 frames=$2 lang=$3 out=$4 data=${5:-$(mktemp -d)}
  xvfb-run -a -s "-screen 0 1024x1400x24" "$game" --window-scale 0.5 --lang "$lang" --dev --camera "$ticket" \
    --data-dir "$data" --seed "${SEED:-3}" --now 2026-05-01T10:00:00 --frames "$frames" --results-url none \
    --script "$here/tour/$name.txt" --screenshot "$here/$out.png" >/dev/null 2>&1
  echo "docs/$out.png"
}

shot() {  # shot NAME FRAMES [DATA]: the English and the Korean picture
  local data_en="" data_ko=""
  if [ -n "${3:-}" ]; then
    data_en=$(mktemp -d) data_ko=$(mktemp -d)
    cp -r "$3/." "$data_en/"
    cp -r "$3/." "$data_ko/"
  fi
  run "$1" "$2" en "$1" $data_en &
  run "$1" "$2" ko "$1-ko" $data_ko &
  wait
}

# run_until NAME FRAMES LANG OUT DATA LINE: a shot whose deal depends on the frame times
# (the machine behind the menu draws from the same generator), taken again until the
# run prints LINE (its script prints it), at most eight times
run_until() {
  local name=$1 frames=$2 lang=$3 out=$4 data=$5 line=$6 try d printed
  for try in 1 2 3 4 5 6 7 8; do
    d=$(mktemp -d)
    cp -r "$data/." "$d/"
    printed=$(xvfb-run -a -s "-screen 0 1024x1400x24" "$game" --window-scale 0.5 --lang "$lang" --dev \
      --data-dir "$d" --seed 4 --now 2026-05-01T10:00:00 --frames "$frames" --script "$here/tour/$name.txt" \
      --screenshot "$here/$out.png" 2>/dev/null) || true
    if grep -qxF "$line" <<<"$printed"; then
      echo "docs/$out.png"
      return
    fi
  done
  echo "docs/$out.png: no run printed \"$line\"" >&2
}

# the scanner with a five-game ticket, then a two-game one (a folder camera shows its
# pictures in name order, then the last one on and on)
tickets=$(mktemp -d)
"$(dirname "$game")/make_ticket" "$tickets/a1.png" 1200 "1 2 3 4 5 45" "16 20 32 1 2 4" "10 11 12 13 14 15" \
  "1 2 4 16 7 8" "1 2 4 9 10 11"
"$(dirname "$game")/make_ticket" "$tickets/a2.png" 1200 "1 2 4 16 20 45" "3 9 16 20 32 41"

saved=$(mktemp -d)
"$game" --headless --data-dir "$saved" --seed 5 --draws 3 --now 2026-05-01T09:00:00 >/dev/null 2>&1

# the blackjack pictures need hearts: a first run the day before, so the shot's start-up
# pays the daily reward and refills them
hearts=$(mktemp -d)
"$game" --headless --data-dir "$hearts" --seed 5 --frames 30 --now 2026-04-30T09:00:00 >/dev/null 2>&1
copy() { local d; d=$(mktemp -d); cp -r "$hearts"/. "$d"; echo "$d"; }

# My Tickets: the scanner keeps a ticket of round 1200 and one of round 1252 (not shipped);
# for the prize card, round 1252's result is then kept too, so the next start tells it
kept=$(mktemp -d) pics=$(mktemp -d)
"$(dirname "$game")/make_ticket" "$pics/a.png" 1200 "1 2 4 16 20 45" "3 9 16 20 32 41" >/dev/null
"$(dirname "$game")/make_ticket" "$pics/b.png" 1252 "5 11 22 1 2 3" "5 11 22 30 36 7" "1 2 3 4 6 8" >/dev/null
"$game" --headless --lang ko --data-dir "$kept" --camera "$pics" --script "$here/tour/scanner.txt" --frames 600 \
  --results-url none --now 2026-05-01T09:00:00 >/dev/null 2>&1
prized=$(mktemp -d)
cp -r "$kept/." "$prized/"
printf 'round,date,n1,n2,n3,n4,n5,n6,bonus\n1252,2026-11-28,5,11,22,30,36,44,7\n' >"$prized/results.csv"

shot logo 20 &
shot intro 230 &
shot main-menu 260 &
shot choose-numbers 300 &
wait
shot drawing 800 &  # a few balls out, the latest shown large in front of the machine
SEED=6 shot result 6000 &  # a draw that ends within the frames (windowed draws vary with the frame times)
shot saved-sets 290 "$saved" &
shot skins 300 &
wait
shot past-winners 290 &
shot lucky-picks 300 &
shot share 290 &
shot clear-ask 300 "$saved" &
wait
shot statistics 290 &
shot saved-history 290 "$saved" &
wait
shot blackjack-deal 360 "$(copy)" &
SEED=5 shot blackjack-win 375 "$(copy)" &
shot rsp-roulette 350 "$(copy)" &  # the press lands on a win with the default seed
wait
run scanner 330 ko scanner &  # the ticket check is on the Korean menu
shot my-tickets 300 "$kept" &
shot prize 120 "$prized" &
ticket=$tickets run scanner-shorter 480 ko scanner-shorter &
wait
for lang in en ko; do
  suffix=${lang/en/}; suffix=${suffix:+-$suffix}
  run_until blackjack-loss 380 "$lang" "blackjack-loss$suffix" "$hearts" "text cashText: 70" &
  run_until blackjack-broke 470 "$lang" "blackjack-broke$suffix" "$hearts" "text resultMoneyText: -150" &
done
wait
run rewarded-ad 420 en rewarded-ad &
shot reward-cooldown 606 &  # the cool-down runs in real time: shortly after the close
SEED=7 shot video-ad 470 &  # a seed whose first choice is the second network
wait

# The page on a phone (390 x 844 CSS px, pixel ratio 2, touch) in both languages, from the
# browser build (scripts/web.sh builds build-web/): docs/phone-NAME.png and -ko.png.
if [ -f "$here/../build-web/index.html" ]; then
  node "$here/../tests/web/phone-shots.mjs" "$here"
  BRIM_SCREENSHOTS="$here" node --test "$here/../tests/web/statistics.test.mjs" >/dev/null
  echo "docs/statistics-phone.png docs/statistics-phone-ko.png"
else
  echo "no build-web/index.html: run scripts/web.sh first for the phone's pictures" >&2
fi
