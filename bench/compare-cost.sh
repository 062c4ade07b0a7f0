#!/usr/bin/env bash
# Compares what a physics step of a headless draw costs the game with what it costs the
# bare-Bullet baseline (bench/BareMachine.h), seed by seed:
#  - CPU time: the whole `brimvale --headless --jobs 1` process (user + system time over
#    its physics steps) against the baseline's draws alone. Each run of the game is
#    followed at once by the baseline's run of the same seed on the same core, so both
#    see the same machine; a noisy machine shows as spread, not as a bias.
#  - with --instructions: callgrind's instruction counts of the same two runs, which do
#    not depend on the machine: the game's whole process and its frames alone (inside
#    PlayHeadlessFrames: without the start-up before the first frame, the dynamic linker
#    included, and the report after the last), against the baseline's draws alone; and
#    the same ratios with each side divided by its own Bullet work (the instructions
#    inside btDiscreteDynamicsWorld::stepSimulation): the two sides draw different balls,
#    so a draw that keeps more balls in play costs both more, and this ratio is the
#    steadier figure for what the layer adds. The frames' ratio compares like with like
#    (the baseline's count starts at its first frame too); the whole process's shows
#    what a short run also pays once.
#
#   bench/compare-cost.sh [--build DIR] [--assets DIR] [--draws N] [--runs R] [--core C]
#                         [--instructions [--marginal K]] SEED...
#
# --marginal K counts each side again over the seed's first K draws (K < N) and prints
# what draws K+1 to N cost alone, the difference of the two counts: a figure free of
# everything either side pays once (start-up, the first frame's loading, the report).
#
# --assets DIR is given to both sides (a config/main2.toml there with other [Physics]
# settings measures them on both).
#
# Prints one line per run and, at the end, the median, lowest and highest ratio.
set -euo pipefail
build="$(cd "$(dirname "$0")/.." && pwd)/build"
draws=20 runs=1 core=2 instructions=0 marginal=
assets=()
seeds=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --draws) draws="$2"; shift 2 ;;
    --assets) assets=(--assets "$2"); shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --core) core="$2"; shift 2 ;;
    --instructions) instructions=1; shift ;;
    --marginal) marginal="$2"; shift 2 ;;
    -h|--help) sed -n '2,30p' "$0"; exit 0 ;;
    *) seeds+=("$1"); shift ;;
  esac
done
[[ ${#seeds[@]} -gt 0 ]] || seeds=(1 2 3)
game="$build/brimvale" bare="$build/bench/brim_bare_machine"
for tool in "$game" "$bare"; do
  [[ -x "$tool" ]] || { echo "compare-cost: $tool is missing (build with -DBRIM_BENCH=ON)" >&2; exit 2; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Game seconds of a report, as physics steps (fixed steps of 1/60 s).
steps_of() { sed -n 's/.*"game_s": *\([0-9.]*\).*/\1/p' "$1" | awk '{ printf "%.0f", $1 * 60 }'; }
# The baseline's line: per draw CPU seconds and steps, times the draws.
bare_cpu() { sed -n 's/.*per draw: cpu \([0-9.]*\) s, steps \([0-9]*\).*/\1 \2/p' "$1" | awk -v n="$draws" '{ print $1 * n, $2 * n }'; }

# A callgrind profile's whole count, and the count inside Bullet's step (inclusive).
total_of() { callgrind_annotate "$1" 2>/dev/null | sed -n 's/^ *\([0-9,]*\) .*PROGRAM TOTALS.*/\1/p' | tr -d ,; }
inclusive_of() {
  callgrind_annotate --inclusive=yes "$1" 2>/dev/null |
    sed -n "s/^ *\([0-9,]*\) .*$2.*/\1/p" | head -1 | tr -d ,
}
bullet_of() { inclusive_of "$1" 'btDiscreteDynamicsWorld::stepSimulation('; }
frames_of() { inclusive_of "$1" 'PlayHeadlessFrames('; }

ratios="$work/ratios"
: > "$ratios"
for ((run = 1; run <= runs; ++run)); do
  for seed in "${seeds[@]}"; do
    rm -rf "$work/data" && mkdir "$work/data"
    taskset -c "$core" /usr/bin/time -f "%U %S" -o "$work/time" "$game" "${assets[@]}" --headless --jobs 1 --draws "$draws" \
      --seed "$seed" --data-dir "$work/data" --report "$work/report.json" > /dev/null 2>&1
    read -r user sys < "$work/time"
    gsteps=$(steps_of "$work/report.json")
    taskset -c "$core" "$bare" "${assets[@]}" --draws "$draws" --seed "$seed" > "$work/bare.txt"
    read -r bcpu bsteps < <(bare_cpu "$work/bare.txt")
    awk -v u="$user" -v s="$sys" -v gs="$gsteps" -v bc="$bcpu" -v bs="$bsteps" -v seed="$seed" -v run="$run" 'BEGIN {
      g = (u + s) / gs * 1e6; b = bc / bs * 1e6
      printf "run %d seed %s  cpu per step: game %.1f us, baseline %.1f us, ratio %.3f\n", run, seed, g, b, g / b
    }'
    awk -v u="$user" -v s="$sys" -v gs="$gsteps" -v bc="$bcpu" -v bs="$bsteps" \
      'BEGIN { printf "%.4f\n", ((u + s) / gs) / (bc / bs) }' >> "$ratios"
  done
done
[[ -s $ratios ]] && sort -n "$ratios" | awk '{ r[NR] = $1 } END {
  m = NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2
  printf "cpu time ratio over %d runs: median %.3f (%.3f - %.3f)\n", NR, m, r[1], r[NR] }'

# Callgrind's counts of both sides for `$1` draws of seed `$2`: sets gi (the game's whole
# process), gf (its frames), gb (its Bullet), gs (its steps), bi, bb, bs (the baseline's).
count() {
  rm -rf "$work/data" && mkdir "$work/data"
  valgrind --tool=callgrind --callgrind-out-file="$work/game.cg" "$game" "${assets[@]}" --headless --jobs 1 --draws "$1" \
    --seed "$2" --data-dir "$work/data" --report "$work/report.json" > /dev/null 2>&1 &
  valgrind --tool=callgrind --toggle-collect='*RunBareDraws*' --callgrind-out-file="$work/bare.cg" "$bare" "${assets[@]}" \
    --draws "$1" --seed "$2" > "$work/bare.txt" 2>/dev/null &
  wait
  gi=$(total_of "$work/game.cg") bi=$(total_of "$work/bare.cg")
  gf=$(frames_of "$work/game.cg")
  gb=$(bullet_of "$work/game.cg") bb=$(bullet_of "$work/bare.cg")
  gs=$(steps_of "$work/report.json")
  read -r _ bs < <(draws="$1" bare_cpu "$work/bare.txt")
}

if [[ $instructions == 1 ]]; then
  command -v valgrind > /dev/null || { echo "compare-cost: --instructions needs valgrind" >&2; exit 2; }
  for seed in "${seeds[@]}"; do
    count "$draws" "$seed"
    awk -v gi="$gi" -v gf="$gf" -v gs="$gs" -v bi="$bi" -v bs="$bs" -v gb="$gb" -v bb="$bb" -v seed="$seed" 'BEGIN {
      printf "seed %s  instructions per step: game %.1f k, its frames %.1f k (Bullet %.1f k), baseline %.1f k (Bullet %.1f k)\n",
        seed, gi / gs / 1e3, gf / gs / 1e3, gb / gs / 1e3, bi / bs / 1e3, bb / bs / 1e3
      printf "seed %s  ratio: whole process %.3f, frames %.3f; Bullet-normalised: whole process %.3f, frames %.3f\n",
        seed, (gi / gs) / (bi / bs), (gf / gs) / (bi / bs), (gi / gb) / (bi / bb), (gf / gb) / (bi / bb)
    }'
    if [[ -n $marginal ]]; then
      # The same seed's first `marginal` draws again: the difference is what the later
      # draws cost, without anything either side pays once.
      read -r gi2 gf2 gb2 gs2 bi2 bb2 bs2 <<< "$gi $gf $gb $gs $bi $bb $bs"
      count "$marginal" "$seed"
      awk -v gf="$((gf2 - gf))" -v gs="$((gs2 - gs))" -v gb="$((gb2 - gb))" -v bi="$((bi2 - bi))" -v bs="$((bs2 - bs))" \
        -v bb="$((bb2 - bb))" -v seed="$seed" -v from="$((marginal + 1))" -v to="$draws" 'BEGIN {
        printf "seed %s  draws %d to %d alone: game %.1f k a step (Bullet %.1f k), baseline %.1f k (Bullet %.1f k), ratio %.3f, Bullet-normalised %.3f\n",
          seed, from, to, gf / gs / 1e3, gb / gs / 1e3, bi / bs / 1e3, bb / bs / 1e3, (gf / gs) / (bi / bs), (gf / gb) / (bi / bb)
      }'
    fi
  done
fi
