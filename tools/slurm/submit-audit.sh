#!/usr/bin/env bash
# Queues a fairness audit on a Slurm cluster: an array job of N shards (one task each,
# tools/slurm/audit-shard.sbatch), then a job that runs once every shard has ended
# well and merges their reports into OUT/audit.json, the report `brimvale --jobs N`
# gives for the same seed and draws. Prints the merge job's id.
#
#   tools/slurm/submit-audit.sh --bin BRIMVALE --seed S --draws D --shards N --out DIR [-- SBATCH OPTIONS...]
#
# DIR must be on a file system every node sees (the shards write their reports there);
# options after -- go to both sbatch calls (a partition, an account, a time limit).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="" seed="" draws="" shards="" out=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --bin) bin="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --draws) draws="$2"; shift 2 ;;
    --shards) shards="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --) shift; break ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *) echo "submit-audit: unknown option $1" >&2; exit 2 ;;
  esac
done
[[ -n $bin && -n $seed && -n $draws && -n $shards && -n $out ]] ||
  { echo "submit-audit: --bin, --seed, --draws, --shards and --out are needed" >&2; exit 2; }
[[ $shards =~ ^[1-9][0-9]*$ ]] || { echo "submit-audit: --shards needs a count, not $shards" >&2; exit 2; }
bin="$(realpath "$bin")"
mkdir -p "$out"
out="$(realpath "$out")"
array=$(sbatch --parsable --array="0-$((shards - 1))" --output="$out/slurm-%A_%a.log" \
  --export="ALL,BRIM_BIN=$bin,BRIM_SEED=$seed,BRIM_DRAWS=$draws,BRIM_AUDIT_OUT=$out" "$@" \
  "$here/audit-shard.sbatch")
array="${array%%;*}"
reports=()
for ((i = 0; i < shards; ++i)); do reports+=("$out/shard-$i.json"); done
merge=$(sbatch --parsable --dependency="afterok:$array" --job-name=brimvale-audit-merge \
  --output="$out/slurm-merge-%j.log" "$@" \
  --wrap="$(printf '%q ' "$bin" --merge-reports "${reports[@]}" --report "$out/audit.json")")
echo "${merge%%;*}"
